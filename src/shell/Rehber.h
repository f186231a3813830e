#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

class QWidget;

namespace shell {

struct AppContext;

// The kinds of lookup window, in this order.
enum class TRehberListType {
    rbCari,              // customers with balance; returns cari_kod
    rbStok,              // products; returns stok_kodu
    rbPlsAcikSepet,      // open baskets of one salesman; returns cari_kodu
    rbTumAcikSepet,      // open baskets of every salesman (order desk); returns cari_kodu
    rbMusteriAcikSepet,  // open baskets per customer; returns cari_kodu
    rbBekleyenSip,       // orders not yet in the ERP; returns sipno
    rbMusteriSiparis,    // customers' ERP orders; returns FATIRS_NO
    rbMuadil,            // equivalence groups of products; returns MUADIL_GRUP
    rbTamamlayici,       // complementary groups; returns TAMAMLAYICI_ID
    rbMusteri,           // accounts of one owner; returns cari_kod
    rbMarka,             // supplier brands; returns MARKA
};

// One condition on a lookup's rows: the column's value is one of the values.
// The column name goes into the statement as it stands, so it must come from
// the program's own lists, never from the user or the server; the values are
// bound as parameters. No values: no row passes.
struct TRehberKosul {
    QString column;
    QStringList values;

    bool operator==(const TRehberKosul&) const = default;
};
using TRehberKosullari = QVector<TRehberKosul>;

// One column of a lookup: a filter box on the left and a grid column.
struct TRehberColumn {
    QString field;
    QString caption;
    int width = 0;
};

// The fixed configuration of one kind. Every column name the lookup puts into
// a statement comes from here, never from the caller or the user.
struct TRehberConfig {
    QString caption;           // window caption
    QString tableName;         // FROM part, "<view> where 1=1"
    QString returnField;       // column whose value is answered
    QString sortField;         // ORDER BY expression; may be empty
    QString focusControlName;  // filter box focused on opening; may be empty
    int width = 0;             // window width; the client height is 440 for all
    // Column the caller's restriction list is matched against:
    //   rbCari, rbMusteriAcikSepet, rbBekleyenSip, rbMusteriSiparis: customer codes
    //   rbPlsAcikSepet, rbTumAcikSepet: salesman codes (PLASIYER_KODU)
    //   rbMusteri: the owner group code (AYNICARI) shared by one owner's accounts
    //   rbStok, rbMuadil: stock codes; rbTamamlayici: group ids; rbMarka: brands
    QString kisitField;
    std::vector<TRehberColumn> columns;
};

const TRehberConfig& rehberConfig(TRehberListType kind);

class TRehber {
public:
    // Opens the lookup of the given kind modally (through ctx.dialogs) and
    // answers the chosen row's return value, or empty text when the user
    // cancelled or chose nothing.
    //
    // kisit limits the rows to those whose kisitField (see TRehberConfig) is
    // one of the given codes; the codes are bound as parameters. An empty list
    // means no restriction. Empty codes never match anything, so a list that
    // holds only empty codes shows no rows.
    //
    // required marks a lookup whose caller cannot go on without a choice; the
    // window behaves the same, the caller decides what an empty answer means.
    static QString RehberCreate(AppContext& ctx, TRehberListType kind, const QStringList& kisit = {},
                                bool required = false, QWidget* parent = nullptr);
    // The same with conditions on the source's own columns; every condition
    // must hold (AND). An empty list means no restriction.
    static QString RehberCreate(AppContext& ctx, TRehberListType kind, const TRehberKosullari& kosullar,
                                bool required, QWidget* parent = nullptr);
};

}  // namespace shell
