#pragma once

#include <QString>
#include <QStringList>

namespace data {

// The logged-in user and the customer the screens currently work for. One
// instance for the whole run, created with the main window and freed when it
// closes. Field names are the ones every page reads.
struct TProgramUser {
    // 0 customer; for staff the server's value: 1 salesman, 2 order desk,
    // 3 and 4 staff whose password is kept like a customer's.
    int KullaniciTipi = 0;
    // The login code.
    QString KullaniciKodu;
    // The customer currently worked for (MusteriYukle).
    QString CariKodu;
    // A salesman's login code; empty for a customer.
    QString PlasiyerKodu;
    // "E" salesman (any staff login), "H" customer.
    QString Plasiyermi = QStringLiteral("H");
    // Salesman attached to the user by the server (PLSKODU).
    QString CariPlasiyerKodu;
    // Lock state of the current customer: "B" invoicing locked, "C" all
    // operations locked, anything else open.
    QString Durumu;
    // The workstation's terminal number for a customer, 1 for staff.
    int TerninalNo = 1;
    QString KosulKodu;
    bool CepIsk = false;
    bool CepIskKisit = false;
    bool SiparisGecebilme = true;
    bool Aramayapsin = true;
    bool KargoLimitAktif = false;
    bool SiparisMessage = false;
    bool PosMessage = false;
    // Product restriction list; nothing writes it.
    QStringList CariStokKisit;
    // Which customers a salesman may choose, as the server states it
    // (PLSKISIT). Never appended to SQL as text: see CariKisit.h.
    QStringList PlasiyerCariKisit;
    // The salesman's ERP user and password (the password in clear after the
    // login decoded it: never log or show it).
    QString TicarisetUser;
    QString TicarisetPassword;
    QString Cariisim;
    QString CariAdres;
    QString CariIl;
    QString CariIlce;
    QString CariTel;
    // Group code shared by the accounts of one owner.
    QString AyniCari;
    double FYedek = 0;
    QString SYedek;
    bool bYedek = false;
    bool IsOzelFiyat = false;
    QString IadeYetki;

    bool isSalesman() const { return Plasiyermi == QLatin1String("E"); }
    // Who writes a row: the salesman code for a salesman, else the customer code.
    QString author() const { return isSalesman() ? PlasiyerKodu : CariKodu; }
};

}  // namespace data
