#pragma once

#include "shell/AyarlarIni.h"
#include "shell/InstallationDefaults.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace shell {

// The SQL Server client alias the settings object writes at every start on
// Windows: the TCP/IP network library to the installation's server on port 2500.
struct SqlClientAlias {
    QString name;  // "<address>,2500"
    QString data;  // "DBMSSOCN,<address>,2500"
};
SqlClientAlias sqlClientAliasFor(const QString& address);
// HKLM\SOFTWARE\Microsoft\MSSQLServer\Client\ConnectTo, created when missing.
// Answers false when it cannot be written (no rights) and off Windows, where
// there is no such registry.
bool writeSqlClientAlias(const SqlClientAlias& alias);

// All configuration of the client: built-in defaults (below), the
// installation's values and the connection entries of Ayarlar.ini, and after
// login the columns of tb_ayarlar. Fields are public and read directly.
// Colours are 0x00BBGGRR numbers.
class TProperties {
public:
    // Uses Ayarlar.ini beside the executable.
    TProperties();
    // Construction: takes the installation's values from [Kurulum], replaces a
    // [Connect] Host that names the retired server by the current one, writes
    // the SQL Server client alias, and sets the defaults.
    explicit TProperties(AyarlarIni ini);

    // --- Connection (enciphered; see InstallationDefaults.h) ---
    QString FUserName;
    QString FPassword;
    QString FProgramKey;
    QString FPOSKey;
    QString FDatabase;
    QString FEmailPass;

    // --- Identity and look ---
    QString FCompanyWeb = QStringLiteral("www.dovanel.com.tr");
    QString FCompanyBr = QStringLiteral("dovanel");
    bool FAracMarka = false;
    bool FGirisResmi = false;
    bool FLocalConnection = false;
    QString FP_Skin = QStringLiteral("Black");
    int FP_FormColor = 15792379;
    int FP_TopBarColorStart = 8000477;
    int FP_TopBarColorStop = 16777215;
    int FP_TopBarTextColor = 0;
    int FP_NameBarColorStar = 9156034;
    int FP_NameBarColorStop = 9156034;
    int FP_HeaderTextColor = 0;
    int FP_GridFirstColor = 16777215;
    int FP_GridNextColor = 14608619;
    int FP_GridCostCoulmn = 9156034;
    int FP_GridKmpColor = 16776960;
    int FP_GridActiveColor = 16512;
    int FP_GridActiveTextColor = 16777215;
    int FP_ComponentsFocusColor = 13303807;
    int FP_NameBarTextColor = 16777215;
    int FP_GroupColor = 12768220;
    int FP_TopBarButtonColorStart = 12578303;
    int FP_TopBarButtonColorStop = 5421823;
    int FP_FormTextColor = 0;

    // --- From tb_ayarlar after login unless noted ---
    QString IskKolon1;
    QString IskKolon2;
    QString IskKolon3;
    QString IskKolon4;
    QString IskKolon5;
    QString IskKolon6;
    QString IskKolon7;
    QString KmpIskontosu;
    int SubeKodu = 0;
    int DepoKodu = 0;
    bool SanalPos = false;
    QString SanalPosUrl;
    bool DovizVisible = false;
    bool MuadilGelsin = false;
    bool MinSiparisGelsin = false;
    bool IsPlasiyerChange = false;
    bool SiparisLimitAktif = false;
    double SiparisLimitTutar = 0;
    QString SiparisLimitMesaj;
    bool KargoLimitAktif = false;
    double KargoLimitTutar = 0;
    QString KargoLimitMesaj;
    QString MesajBaslik = QStringLiteral("DOVANEL OTOMOTİV");
    QString CepIsk;
    int EuroID = 2;
    int DolarID = 1;
    QString YonetimReg = QStringLiteral("\\Brenko\\Dovanel_YonetimModulu");
    QString YonetimKey = QStringLiteral("DOVANEL");
    QString EkBilgi;
    int BannerHeight = 110;
    int BannerWidth = 345;
    int FooterHeight = 60;
    int FooterWidth = 1280;
    int StokDurum = 0;
    QString StokDurumCaption;
    QString StokDurumCaption1;
    QString StokDurumCaption2;
    QString StokDurumCaption3;
    bool FaturaKilit = false;
    bool TumKilit = false;
    QString FaturaMesaj;
    QString TumMesaj;
    bool Vade_UyariSistemi = false;
    double Vade_AltLimit = 0;
    int Vade_GecmisGun = 0;
    QString Vade_Mesaj;
    QString FirmaUnvan = QStringLiteral("DOVANEL OTOMOTİV SAN.TİC.LTD.ŞTİ.");
    bool BrenkoHost = true;
    bool bWebMenu = false;
    bool IsHesapPassword = false;
    bool IsIrsaliye = false;
    bool IsPrintCheck = false;
    bool IsSepetSorgu = false;
    QString Company;
    bool BakiyeTakibi = false;
    bool KalemNot = false;
    QString ProjeKodu;
    bool ProjeAktif = false;
    bool CokluCari = false;
    QString AktarimSirketi;
    QString AktarimTipi;
    QString DekSeriNo;
    bool AktarimAktif = false;
    bool MuadilVarYok = false;
    bool EkrarKarartma = false;
    bool MuadilUygulama = false;
    QString vtHostName;
    QString vtUserName;
    QString vtPassword;
    bool IrsaliyeOzelBasim = false;
    bool Yaslandirma = false;
    bool IsCokluSube = false;
    QString BankaMiCariMi;
    QString MusteriID = QStringLiteral("30");
    bool PuanUygulamasi = false;
    bool PuanDeger = false;
    bool SanalPosYeni = false;
    QString SanalPOsUrl2;
    bool MuadilCokluEkleme = false;
    bool SiparisDegisim = false;
    bool SiparisIskontoDegistiremesin = false;
    bool PosExternal = false;
    bool OzelYaslandirma = true;
    bool IadeAktif = false;
    QString IadeUrl;
    int WebBannerHeight = 300;
    int WebBannerWidth = 1200;
    bool KdvDahil = false;
    QString websiteadresi;
    QString katalogAdresi;
    QString SeriNo;
    QString Versiyon;
    bool SeriOtomatik = false;
    bool MuhasebeOnay = false;
    bool SiparisUyarisi = false;
    int YaziHizi = 0;
    bool WebOem = false;
    bool WebB2B = false;
    int BannerSure = 0;
    int BannerLeftTekrar = 0;
    int BannerRightTekrar = 0;
    int FootherTekrar = 0;
    bool FooterIsActive = false;
    int YYaziTekrar = 0;
    bool SiparisBakiyeGorunsun = false;
    bool CekSenetBugunUyari = false;
    QString KDatabase;  // deciphered database name of the open connection (login)
    bool SepetRehber_HizliCari = false;
    bool AylikBorcGoster = false;
    bool EskiIconlar = true;
    bool KampanyaSekmesi = false;
    QString KampanyaWeAdres;
    QString DuyuruWebAdres;
    bool YoldaSiparisMiktari = false;
    bool YoksaMuadilGoster = false;
    bool NetsisAktarim_Yazdirma = false;
    bool NetsisAktarim_HataGec = false;
    // Screen switches of tb_ayarlar, kept for the pages that are built after
    // the settings were read (AyarlarYukle).
    bool KatalogAktif = false;           // ISKATALOG: the external catalogue button
    QString KatalogAdi;                  // KATALOG_NAME: its caption
    QString PrgBilgi;                    // PRG_BILGI: status-bar panel 5
    bool SepetKarsilanabilir = false;    // SEPET_KARSILANABILIR
    bool KatalogGorunum = false;         // KATALOG_GORUNUM: search starts in catalogue view
    // RENK1..RENK3 (0x00BBGGRR); unset when the column is null: the highlight
    // keeps the default colour.
    std::array<std::optional<int>, 3> SatirRenkleri;
    bool MusteriIsimGoster = false;      // MUSTERIISIM
    bool YuruyenYazi = false;            // YURUYENYAZI
    bool FiyatSekmesi = false;           // FIYATSEKMESI
    bool UstBanner = false;              // USTBANNER
    QByteArray PosResmi;                 // POS_IMAGE (PNG); empty when null

    // --- Ayarlar.ini ---

    // The deciphered server address of [Connect] Host, or of Host_Local when
    // the login screen's "Local" box is ticked; empty when the entry is absent.
    // Throws SettingsError when the entry does not decipher.
    QString GetHostName() const;
    // The deciphered [Connect] Port, or the installation's default port when
    // the entry is absent. Throws SettingsError when it is not a port number.
    int GetPort() const;
    // The server machine: the address up to its first backslash (no instance).
    QString GetServisHost() const;
    void SetLocalConnection(bool value) { FLocalConnection = value; }

    // True when [Connect] names a server (Host or Host_Local is set); without
    // one the program runs on its embedded databases.
    bool NamesServer() const;

    // Deciphering of the enciphered fields. The results go into connection
    // strings only: never into a log, a message or an error text. Each throws
    // SettingsError when the value does not decipher with the program key.
    QString DecipheredUserName() const;
    QString DecipheredPassword() const;
    QString DecipheredDatabase() const;
    // FEmailPass in clear text (text decoding).
    QString DecodedEmailPass() const;

    // The cipher of this installation (FProgramKey and the key salt).
    InstallationCipher Cipher() const;

    const AyarlarIni& Ini() const { return m_ini; }
    const InstallationSettings& Installation() const { return m_installation; }

private:
    QString decipher3Des(const QString& value, const QString& what) const;

    AyarlarIni m_ini;
    InstallationSettings m_installation;
};

// Splits "machine\instance" into its machine part; an address without a
// backslash is its own machine.
QString serviceHostOf(const QString& address);

}  // namespace shell
