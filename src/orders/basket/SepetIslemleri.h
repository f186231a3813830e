#pragma once

#include "platform/db/RowSet.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}
namespace data {
struct TProgramUser;
}
namespace shell {
struct AppContext;
}

namespace orders {

// Which basket lines a statement works on: the customer's whole basket
// ("Tüm Sepet", tumu) or the lines written from this login ("Kullanıcı
// Sepeti": same plasiyermi, plasiyer_kodu and terminal_no).
struct SepetKapsami {
    QString cariKodu;
    QString plasiyermi;
    QString plasiyerKodu;
    int terminalNo = 0;
    bool tumu = true;

    // The logged-in user's values and the current customer.
    static SepetKapsami of(const data::TProgramUser& user, bool tumu);
};

// The totals of the ticked lines, as ap_Sepet answers them.
struct SepetToplamlari {
    double brutTutar = 0;   // @BRUTTUTAR
    double satirIsk = 0;    // @SATIRISK, the line discounts (kept, not shown)
    double toplamIsk = 0;   // @TOPLAMISK
    double kdv = 0;         // @KDV

    double araToplam() const { return brutTutar - toplamIsk; }
    double genelToplam() const { return araToplam() + kdv; }
};

struct SepetSonucu {
    db::RowSet satirlar;
    SepetToplamlari toplamlar;
};

// The command time-out of the basket procedure, seconds.
inline constexpr int kSepetZamanAsimi = 90;

// ap_Sepet with named parameters (outputs sent as 0, @KAYIT_ID as NULL);
// the outputs are read after the rows. Without rows the totals are 0.
SepetSonucu sepetGetir(db::Connection& connection, const SepetKapsami& kapsam);

// What stock can cover ("Karşılanabilir Toplamlar").
struct KarsilanabilirTutar {
    double toplam = 0;  // TOPLAMTUTAR
    double kdv = 0;     // KDVTUTAR
    double genelToplam() const { return toplam + kdv; }
};
// "EXEC ap_SepetKarsilanabilirTutar :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU";
// nothing when it answers no row.
std::optional<KarsilanabilirTutar> karsilanabilirTutar(db::Connection& connection, const SepetKapsami& kapsam);

// The basket with its totals and its covered totals in one trip to the
// server: a batch in which ap_Sepet's outputs come back as a row of their
// own, its parameters bound as sepetGetir binds them and the covered totals'
// as karsilanabilirTutar does. A server that answers it with another number
// of results is asked one after the other (the covered totals only for a
// basket with rows, as there).
SepetSonucu sepetVeKarsilanabilirGetir(db::Connection& connection, const SepetKapsami& kapsam,
                                       std::optional<KarsilanabilirTutar>& karsilanabilir);

// "EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"
void sepetiBosalt(db::Connection& connection, const SepetKapsami& kapsam);
// "EXEC ap_SepetDeleteID :KEY"
void satiriSil(db::Connection& connection, int inckeyno);
// "update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu", with the
// login's ownership line added for "Kullanıcı Sepeti".
void tumunuIsaretle(db::Connection& connection, const SepetKapsami& kapsam, bool onay);
// The approval tick of one line, by its key.
void satirOnayiYaz(db::Connection& connection, int inckeyno, bool onay);
// Whether the customer has any basket line at all (the whole basket).
bool sepetteSatirVar(db::Connection& connection, const QString& cariKodu);

// "Sipariş içeriğini sepete ekle" on the order list: asks "Siparişin
// içeriğini sepete tekrar eklensin mi?"; on yes, and when the order list has
// rows, copies the order into the basket with
// "EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID"
// and says "Siparişin tüm kalemleri sepete eklendi". Answers whether it copied.
bool siparisiSepeteKopyala(shell::AppContext& ctx, bool listedeSatirVar, int siparisNo);

inline const QString kSepetSilSorusu = QStringLiteral("Sepet silinecektir,Eminmisiniz?");
inline const QString kSatirSilSorusu = QStringLiteral("Satır silinecek eminmisiniz...");
inline const QString kSiparisKopyaSorusu = QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?");
inline const QString kSiparisKopyalandi = QStringLiteral("Siparişin tüm kalemleri sepete eklendi");

}  // namespace orders
