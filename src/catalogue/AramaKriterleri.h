#pragma once

#include <QString>

namespace db {
class Query;
}

namespace catalogue {

// One item of a list of (value, description) pairs as the search reads it.
// index -1: nothing selected.
struct SecilenDeger {
    int index = -1;
    QString deger;     // the item's value
    QString aciklama;  // its description, the text the list shows
};

// The criteria of the search panel at the moment a search runs, read from
// its controls. Texts are taken as they stand (no trimming): the server
// decides how to match them.
struct AramaKriterleri {
    QString hizliArama;   // edtHizliArama
    QString marka;        // text of cmbMarka (supplier brand)
    QString aracMarka;    // text of cmbAracMarka
    QString aracModel;    // text of cmbModel
    SecilenDeger durum;   // cmbDurum: " " for the blank item, "S1" ... "S8"
    SecilenDeger ana;     // cmbAna: item 0 is the blank item with value " "
    SecilenDeger alt1;    // cmbAlt1
    SecilenDeger alt2;    // cmbAlt2
    QString anaMetin;     // the texts the lists show (criteria check)
    QString alt1Metin;
    QString alt2Metin;
    bool kampanya = false;  // chkKmp
    bool yeni = false;      // chkYeni
    bool ldYedek = false;   // chkLDYedek ("Dip")
    QString grupKodu;       // edtGrupKodu: "E" while the opportunity products run
    QString orjinalKodu;    // edtOrjinalKodu
    QString muadil;         // edtMuadil: equivalence group id
    QString tamamlayici;    // edtTamamlayici: " ('A','B')" list of stock codes
};

// The fourteen parameters of the search procedure.
struct AramaIstegi {
    QString prosedur;  // "ap_Liste" or "ap_ListeNew"
    QString METIN;
    QString MARKA;
    QString CARIKOD;
    QString ANAGRUP;
    QString ALTGRUP1;
    QString ALTGRUP2;
    QString ARACMARKA;
    QString ARACMODEL;
    QString MUADIL;
    QString TAMAMLAYICI;
    QString STOKDURUM;
    bool KMP = false;
    bool YENI = false;
    bool ISPLASIYER = false;
};

inline const QString kListeProseduru = QStringLiteral("ap_Liste");
inline const QString kKatalogProseduru = QStringLiteral("ap_ListeNew");

// The request of the default deployment: the lists' values, the main group
// with "%" appended (empty for the blank item 0 or no selection), "E" in
// ALTGRUP1 when "Dip" is ticked and "E" in ALTGRUP2 while a group code is set.
AramaIstegi aramaIstegi(const AramaKriterleri& k, const QString& prosedur, const QString& cariKod, bool plasiyer);

// "EXEC <procedure> :METIN,...,:ISPLASIYER".
QString aramaKomutu(const QString& prosedur);

// Binds the fourteen parameters by name.
void bagla(db::Query& query, const AramaIstegi& istek);

// At least one criterion is set. A selected stock state counts even when it
// is the blank item. A quick-search text without a letter or digit (only
// punctuation, blanks or emoji) is searched as nothing, so it is no criterion.
bool kriterVar(const AramaKriterleri& k);

// Whether a quick-search text keeps anything once folded for the search:
// at least one letter or digit.
bool aramaMetniVar(const QString& metin);

// A code in the form the quick search compares codes in (the search's
// folding): Turkish letters folded to Latin capitals, then only letters and
// digits kept, so "1k0 615-301" and "1K0615301" are the same code.
QString aramaKodu(const QString& metin);

// The message of a search that found nothing, from the brand, campaign, new
// and quick-search criteria; empty when none of those was set.
QString bulunamadiMesaji(const AramaKriterleri& k);

// The description of the criteria written into the search log (KISIT1).
QString kisitAciklamasi(const AramaKriterleri& k);

inline const QString kKriterYokMesaji = QStringLiteral("En az bir kriter seçmelisiniz...");
inline const QString kAramaYetkisiYokMesaji = QStringLiteral("Arama yapma yetkiniz bulunmamaktadır");

}  // namespace catalogue
