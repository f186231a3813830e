/*
 * Copies the single settings row into the fields of TProperties, and supplies the small queries
 * and date ranges used at start-up. ayarlariOku reads each column through short helpers for
 * switch, E/H, text, whole-number and real columns; the E/H helper relies on evetMi and the
 * repetition counts on bannerTekrari. SubeDepoYukle picks its source table by the multi-branch
 * switch. Its result feeds sevkiyatYeriDoldur, which stores each entry's value and warehouse code
 * as item data on the combo. The date-range helpers depend only on the day passed in.
 */
#include "shell/AyarlarTablosu.h"

#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "shell/Properties.h"
#include "shell/TextEncoding.h"

#include <QComboBox>

namespace shell {

// ---------------------------------------------------------------- reading

bool evetMi(const QVariant& value)
{
    // Null is ruled out first. The comparison is exact and with case, so "e" or "E " read as no.
    return !value.isNull() && value.toString() == QLatin1String("E");
}

int bannerTekrari(int value)
{
    // Values below 100, including zero and negatives, become 100; for example 40 gives 100 and 250
    // stays 250.
    return value < 100 ? 100 : value;
}

void ayarlariOku(TProperties& p, const db::RowSet& r, int row)
{
    // The helpers only fix the row and turn the column name into a QLatin1String; how null or
    // badly typed values convert is up to RowSet.
    const auto b = [&](const char* c) { return r.toBool(row, QLatin1String(c)); };
    const auto e = [&](const char* c) { return evetMi(r.value(row, QLatin1String(c))); };
    const auto t = [&](const char* c) { return r.text(row, QLatin1String(c)); };
    const auto i = [&](const char* c) { return r.toInt(row, QLatin1String(c)); };
    const auto d = [&](const char* c) { return r.toDouble(row, QLatin1String(c)); };

    p.KatalogAktif = b("ISKATALOG");
    p.KatalogAdi = t("KATALOG_NAME");
    p.katalogAdresi = t("teccat_adres");
    p.DovizVisible = b("DOVIZ_ISVISIBLE");
    p.IsHesapPassword = b("HDOKUM_ISPASSWORD");
    p.IsIrsaliye = b("ISIRSALIYE");
    p.FaturaKilit = b("FATURA_KILIT");
    p.IsSepetSorgu = b("ISSEPETSORGU");
    p.IsPrintCheck = b("ISPRINTCHECK");
    p.TumKilit = b("TUM_KILIT");
    p.MinSiparisGelsin = b("ISMINSIPARIS");
    p.IsPlasiyerChange = b("ISPLSCHANGE");
    p.SiparisLimitAktif = b("IS_SIPARISLIMIT");
    p.KargoLimitAktif = b("IS_KARGOLIMIT");
    // YASLANDIRMACIKSIN has the last word over YASLANDIRMA.
    p.Yaslandirma = b("YASLANDIRMA");
    // Even a true YASLANDIRMA is lost when YASLANDIRMACIKSIN is null or anything but "E".
    p.Yaslandirma = e("YASLANDIRMACIKSIN");
    p.IrsaliyeOzelBasim = b("IRSALIYE_OZELDIZAYN");
    p.KdvDahil = b("KDVDAHIL");
    p.SiparisBakiyeGorunsun = b("ISSIPARISBAKIYE");
    p.WebOem = b("WEBOEM");
    p.Vade_UyariSistemi = b("VADE_UYARI");
    p.BakiyeTakibi = b("ISBAKIYETAKIBI");
    p.KalemNot = b("ISKALEMNOT");
    p.CokluCari = b("COKLUCARI");
    p.ProjeAktif = b("IS_PROJE");
    p.AktarimAktif = b("IS_AKTARIM");
    p.MuadilVarYok = b("MUADILVARYOK");
    p.EkrarKarartma = b("EKRAN_KARARTMA");
    p.MuadilUygulama = b("MUADIL_AYRIEKRAN");
    p.YoksaMuadilGoster = b("YOKSA_MUADILGOSTER");
    p.IsCokluSube = b("IS_COKLUSUBE");
    p.PuanUygulamasi = b("PUAN_AKTIF");
    p.PuanDeger = b("PUAN_URUN");
    p.MuadilCokluEkleme = b("MUADILCOKLUEKLEME");
    p.SiparisDegisim = b("SIPARIS_DEGISIM");
    p.SiparisIskontoDegistiremesin = b("SIPARIS_ISKONTODEGISTIREMESIN");
    p.PosExternal = b("SANALPOS_EXTERNAL");
    p.IadeAktif = b("IADE_AKTIF");
    p.CekSenetBugunUyari = b("CEKSENET_BUGUN_UYARI");
    p.SepetRehber_HizliCari = b("SEPET_HIZLICARI");
    p.AylikBorcGoster = b("AYLIKBORC_GOSTER");
    p.KampanyaSekmesi = b("ISKAMPANYA");
    p.SepetKarsilanabilir = b("SEPET_KARSILANABILIR");
    p.YoldaSiparisMiktari = b("IS_YOLDASIPMIKTARI");
    p.NetsisAktarim_Yazdirma = b("NETSISAKTARIM_YAZDIRMA");
    p.NetsisAktarim_HataGec = b("NETSISAKTARIM_HATAGEC");
    p.KatalogGorunum = b("KATALOG_GORUNUM");
    p.SanalPos = b("SANALPOS_ISACTIVE");

    // These columns hold E/H text rather than switches, so they go through evetMi instead of
    // RowSet::toBool.
    p.SeriOtomatik = e("SERIOTOGELSIN");
    p.MuhasebeOnay = e("MUHASEBEONAY");
    p.MusteriIsimGoster = e("MUSTERIISIM");
    p.YuruyenYazi = e("YURUYENYAZI");
    p.FooterIsActive = e("ALTBANNER");
    p.FiyatSekmesi = e("FIYATSEKMESI");
    p.MuadilGelsin = e("MUADILGELSIN");
    p.SiparisUyarisi = e("SIPARIS_UYARISI");
    p.UstBanner = e("USTBANNER");

    p.vtHostName = t("VTSUNUCU_ADRES");
    p.vtUserName = t("VTSUNUCU_USER");
    // The column holds the password in the encoded text form, so vtPassword ends up as plain text.
    p.vtPassword = decodeText(t("VTSUNUCU_PASSWORD"));
    p.AktarimSirketi = t("vtsunucu_dbase");
    p.websiteadresi = t("WEBADRESI");
    p.SeriNo = t("SERINO");
    p.Versiyon = t("VERSIYON");
    p.IskKolon1 = t("ISK1NAME");
    p.IskKolon2 = t("ISK2NAME");
    p.IskKolon3 = t("ISK3NAME");
    p.IskKolon4 = t("ISK4NAME");
    p.IskKolon5 = t("ISK5NAME");
    p.IskKolon6 = t("ISK6NAME");
    p.IskKolon7 = t("ISK7NAME");
    p.KmpIskontosu = t("KMPISKONTOSU");
    p.CepIsk = t("CEPISKNAME");
    p.FaturaMesaj = t("FATURA_MESAJ");
    p.TumMesaj = t("TUM_MESAJ");
    p.Company = t("PRG_BASLIK");
    p.SiparisLimitMesaj = t("SIPARIS_LIMITMESAJ");
    p.KargoLimitMesaj = t("KARGO_LIMITMESAJ");
    p.Vade_Mesaj = t("VADE_MESAJ");
    p.ProjeKodu = t("PROJE_KODU");
    p.AktarimTipi = t("AKTARIM_TIPI");
    p.DekSeriNo = t("DEK_SERINO");
    p.PrgBilgi = t("PRG_BILGI");
    p.IadeUrl = t("IADEURL");
    p.StokDurumCaption = t("STOKBAKIYECAPTION1");
    p.StokDurumCaption1 = t("STOKBAKIYECAPTION2");
    p.StokDurumCaption2 = t("STOKBAKIYECAPTION3");
    p.StokDurumCaption3 = t("STOKBAKIYECAPTION4");
    p.KampanyaWeAdres = t("KAMPANYA_ADRES");
    p.DuyuruWebAdres = t("DUYURU_ADRES");
    p.SanalPosUrl = t("SANALPOS_WEB_ADRESYENI");

    p.YaziHizi = i("YAZIHIZI");
    p.BannerSure = i("BANNER_SURE");
    // One BANNER_TEKRAR value, after the lower bound of 100, sets the left banner, right banner
    // and footer counts alike; YAZI_TEKRAR is taken as stored.
    p.BannerLeftTekrar = bannerTekrari(i("BANNER_TEKRAR"));
    p.BannerRightTekrar = p.BannerLeftTekrar;
    p.FootherTekrar = p.BannerLeftTekrar;
    p.YYaziTekrar = i("YAZI_TEKRAR");
    p.Vade_GecmisGun = i("VADE_GECMISGUN");
    p.StokDurum = i("STOKBAKIYECOLON");
    p.SiparisLimitTutar = d("SIPARIS_LIMITTUTAR");
    p.KargoLimitTutar = d("KARGO_LIMITTUTAR");
    p.Vade_AltLimit = d("VADE_ALTLIMIT");

    // A null colour column gives an empty optional rather than 0, so "no colour" stays distinct
    // from colour value 0.
    const char* renkler[] = {"RENK1", "RENK2", "RENK3"};
    for (int k = 0; k < 3; ++k) {
        const QString c = QLatin1String(renkler[k]);
        p.SatirRenkleri[k] = r.isNull(row, c) ? std::nullopt : std::optional<int>(r.toInt(row, c));
    }
    // A null image becomes an empty array; otherwise the column's raw bytes are taken.
    p.PosResmi = r.isNull(row, QStringLiteral("POS_IMAGE")) ? QByteArray()
                                                             : r.value(row, QStringLiteral("POS_IMAGE")).toByteArray();
}

TarihAraligi siparisListesiDonemi(const QDate& bugun)
{
    // Spans two calendar years: for any day of year Y it gives 1 January of Y-1 to 31 December of
    // Y, and the day and month of bugun play no part.
    return {QDate(bugun.year() - 1, 1, 1), QDate(bugun.year(), 12, 31)};
}

TarihAraligi buYil(const QDate& bugun)
{
    // Every day of the same year gives the same range, because only bugun.year() is used.
    return {QDate(bugun.year(), 1, 1), QDate(bugun.year(), 12, 31)};
}

TarihAraligi bugunAraligi(const QDate& bugun)
{
    return {bugun, bugun};
}

// ---------------------------------------------------------------- queries

std::vector<SevkiyatYeri> SubeDepoYukle(db::Connection& connection, bool cokluSube)
{
    // Both queries select the same three columns, so the loop below serves either table. Without
    // multi-branch, the number of tb_ayarlar rows decides how many places there are.
    const QString sql = cokluSube ? QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_SUBELER")
                                  : QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_AYARLAR");
    const db::RowSet r = db::Query(connection, sql).open();
    std::vector<SevkiyatYeri> yerler;
    for (int i = 0; i < r.rowCount(); ++i) {
        // deger joins the two codes as text with no separator, e.g. branch "01" and warehouse "5"
        // give "015", while depoKodu holds DEPO_KODU as a number.
        yerler.push_back({r.text(i, QStringLiteral("SUBE_ADI")),
                          r.text(i, QStringLiteral("SUBE_KODU")) + r.text(i, QStringLiteral("DEPO_KODU")),
                          r.toInt(i, QStringLiteral("DEPO_KODU"))});
    }
    return yerler;
}

void sevkiyatYeriDoldur(QComboBox& combo, const std::vector<SevkiyatYeri>& yerler)
{
    // Clearing first makes a second call replace the list rather than add to it.
    combo.clear();
    for (const SevkiyatYeri& y : yerler) {
        combo.addItem(y.baslik, y.deger);
        // The warehouse code is put on the item just added, found as the last index.
        combo.setItemData(combo.count() - 1, y.depoKodu, Qt::UserRole + 1);
    }
    // An empty list leaves nothing selected (index -1).
    combo.setCurrentIndex(yerler.empty() ? -1 : 0);
}

std::vector<std::pair<QString, QString>> plasiyerKodlari(db::Connection& connection)
{
    // The second column repeats the code under another name, so each pair holds the same text
    // twice. Empty and null codes are left out, and GROUP BY drops duplicates.
    const db::RowSet r =
        db::Query(connection, QStringLiteral("SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT "
                                             "WHERE ISNULL(PLASIYER_KODU,'') <> '' GROUP BY (PLASIYER_KODU) "
                                             "ORDER BY (PLASIYER_KODU)"))
            .open();
    std::vector<std::pair<QString, QString>> kodlar;
    for (int i = 0; i < r.rowCount(); ++i)
        kodlar.emplace_back(r.value(i, 0).toString(), r.value(i, 1).toString());
    return kodlar;
}

}  // namespace shell
