/*
 * Holds the fixed lookup configuration of every TRehberListType and opens a TBaseRehberForm from
 * it. rehberConfig builds the table once, on first use, and indexes it by the enum's numeric
 * value, so the table's slots must follow the enum's order. The list overload of RehberCreate
 * turns the caller's codes into a single condition on the kind's kisitField and hands it to the
 * condition overload. That overload fills the form from the configuration, runs it modally through
 * ctx.dialogs and answers the form's return value.
 */
#include "shell/Rehber.h"

#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/TBaseRehberForm.h"

#include <QPalette>
#include <QWidget>

namespace shell {
namespace {

using C = TRehberColumn;

// Open-basket columns shared by the salesman's and the order desk's lists,
// which differ only in the widths of code and name.
std::vector<C> acikSepetColumns(int codeWidth, int nameWidth)
{
    return {{"cari_kodu", "Cari Kod", codeWidth}, {"cari_isim", "Cari İsim", nameWidth},
            {"ilce", "ilçe", 100},                {"il", "İl", 100},
            {"PLASIYER_KODU", "Pls Kodu", 40},    {"KALEMADET", "Adedi", 40},
            {"TUTAR", "Tutarı", 60}};
}

std::vector<TRehberConfig> makeConfigs()
{
    // The size must equal the number of TRehberListType members, because at() indexes with
    // operator[] and checks no bounds.
    std::vector<TRehberConfig> k(11);
    auto at = [&k](TRehberListType t) -> TRehberConfig& { return k[size_t(t)]; };

    // Initialiser order follows TRehberConfig: caption, FROM part, return field, sort, focused
    // filter box, width, kisitField, columns.
    at(TRehberListType::rbCari) = {
        "Cari Rehber", "VW_CARIBAKIYE where 1=1", "cari_kod", "cari_kod", "cari_isim", 1080, "cari_kod",
        {{"cari_kod", "Cari Kodu", 120}, {"cari_isim", "Cari İsim", 200}, {"tel1", "Telefon", 80},
         {"il", "İl", 80}, {"ilce", "İlçe", 80}, {"BAKIYE_R", "Bakiye", 100},
         {"PLASIYER_KODU", "Pls Kodu", 60}, {"Kosul_Kodu", "Koşul Kodu", 60}, {"GRUBU", "Grup Kodu", 60}}};

    // An empty focus name opens this kind with no filter box focused.
    at(TRehberListType::rbStok) = {
        "Stok Rehber", "vw_liste where 1=1", "stok_kodu", "stok_kodu", "", 800, "stok_kodu",
        {{"stok_kodu", "Stok Kodu", 80}, {"stok_adi", "Stok Adı", 200}, {"grup_kodu", "Grup Kodu", 80},
         {"kod_1", "Kod 1", 80}, {"kod_2", "Kod 2", 80}}};

    // Both open-basket kinds restrict by salesman code; they differ only in caption, window width
    // and the code and name column widths.
    at(TRehberListType::rbPlsAcikSepet) = {"Plasiyer Açık Sepet Rehberi", "vw_pls_aciksepet where 1=1",
                                           "cari_kodu", "cari_kodu", "", 1100, "PLASIYER_KODU",
                                           acikSepetColumns(100, 400)};

    at(TRehberListType::rbTumAcikSepet) = {"Tüm Plasiyer Açık Sepet Rehberi", "vw_pls_aciksepet where 1=1",
                                           "cari_kodu", "cari_kodu", "", 950, "PLASIYER_KODU",
                                           acikSepetColumns(80, 300)};

    at(TRehberListType::rbMusteriAcikSepet) = {
        "Tüm Açık Sepet Rehberi", "vw_musteri_aciksepet where 1=1", "cari_kodu", "cari_kodu", "", 1120,
        "cari_kodu",
        {{"cari_kodu", "Cari Kod", 80}, {"cari_isim", "Cari İsim", 300}, {"ilce", "ilçe", 100},
         {"il", "İl", 100}, {"PLASIYER_KODU", "Pls Kodu", 60}, {"GRUBU", "Grup Kodu", 60},
         {"KAYITTARIH", "Son Ekleme", 80}, {"KALEMADET", "Adedi", 40}, {"TUTAR", "Tutarı", 70}}};

    // The focus name differs from the field's case, so this kind opens with
    // no filter box focused (no screen opens it).
    at(TRehberListType::rbBekleyenSip) = {
        "Bekleyen Sipariş Rehberi", "VW_SIPARIS_TESLIM where 1=1", "sipno", "TARIH DESC", "tarih", 700,
        "cari_kod",
        {{"sipno", "Sipariş No", 120}, {"cari_kod", "Cari Kodu", 100}, {"cari_isim", "Cari İsim", 220},
         {"Tarih", "Tarih", 100}}};

    at(TRehberListType::rbMusteriSiparis) = {
        "Müşteri Sipariş Rehberi", "VW_MUSTERI_SIPARIS where 1=1", "FATIRS_NO", "TARIH DESC", "TARIH", 700,
        "CARI_KOD",
        {{"FATIRS_NO", "Sipariş No", 120}, {"CARI_KOD", "Cari Kodu", 100}, {"CARI_ISIM", "Cari İsim", 220},
         {"TARIH", "Tarih", 100}}};

    at(TRehberListType::rbMuadil) = {
        "Muadil Rehberi", "vw_liste where 1=1", "MUADIL_GRUP", "MUADIL_GRUP", "stok_adi", 800, "stok_kodu",
        {{"stok_kodu", "Stok Kodu", 80}, {"stok_adi", "Stok Adı", 200}, {"grup_kodu", "Grup Kodu", 80},
         {"kod_1", "Kod 1", 80}, {"kod_2", "Kod 2", 80}, {"MUADIL_GRUP", "Muadil Grup", 80}}};

    at(TRehberListType::rbTamamlayici) = {
        "Tamamlayıcı Rehberi", "TB_TAMAMLAYICI_URUN WHERE 1=1", "TAMAMLAYICI_ID", "TAMAMLAYICI_ID", "ACIKLAMA",
        500, "TAMAMLAYICI_ID",
        {{"TAMAMLAYICI_ID", "Tamamlayıcı ID", 100}, {"ACIKLAMA", "Tamamlayıcı Grubu", 300}}};

    // The restriction column AYNICARI is not among the shown columns; the condition still applies
    // to the view.
    at(TRehberListType::rbMusteri) = {
        "Cari Rehber", "VW_CARI where 1=1", "cari_kod", "cari_kod", "cari_isim", 580, "AYNICARI",
        {{"cari_kod", "Cari Kodu", 80}, {"cari_isim", "Cari İsim", 200}, {"KOSUL_KODU", "Koşul Kodu", 80}}};

    // The sort field is empty here, the only kind without a sort expression.
    at(TRehberListType::rbMarka) = {"Marka Rehberi", "VW_MARKA where 1=1", "MARKA", "", "MARKA", 700, "MARKA",
                                    {{"MARKA", "MARKA", 300}}};
    return k;
}

}  // namespace

const TRehberConfig& rehberConfig(TRehberListType kind)
{
    // A function-local static is built exactly once, even when first called from several threads.
    static const std::vector<TRehberConfig> configs = makeConfigs();
    // at() throws std::out_of_range for a value past the table's end.
    return configs.at(size_t(kind));
}

QString TRehber::RehberCreate(AppContext& ctx, TRehberListType kind, const QStringList& kisit, bool required,
                              QWidget* parent)
{
    // Empty codes never match: a list of them alone becomes a condition
    // without values.
    TRehberKosullari kosullar;
    // An empty list adds no condition, so every row of the view passes.
    if (!kisit.isEmpty()) {
        QStringList codes;
        for (const QString& code : kisit)
            if (!code.isEmpty())
                codes << code;
        // For example kisit {"120", ""} becomes one condition {kisitField, {"120"}}; kisit {""}
        // becomes a condition with no values.
        kosullar.push_back({rehberConfig(kind).kisitField, codes});
    }
    return RehberCreate(ctx, kind, kosullar, required, parent);
}

QString TRehber::RehberCreate(AppContext& ctx, TRehberListType kind, const TRehberKosullari& kosullar,
                              bool required, QWidget* parent)
{
    const TRehberConfig& cfg = rehberConfig(kind);
    TBaseRehberForm form(ctx, parent);
    // Without a parent the form keeps its default palette.
    if (parent) {
        // The lookup takes the colour of the window it is opened from.
        QPalette pal = form.palette();
        // window() reaches the parent's top-level window, so a lookup opened from a child control
        // still takes the window's background colour.
        pal.setColor(QPalette::Window, parent->window()->palette().color(QPalette::Window));
        form.setPalette(pal);
    }
    form.SetKisit(kosullar);
    form.Required = required;
    form.setWindowTitle(cfg.caption);
    form.TableName = cfg.tableName;
    form.ReturnField = cfg.returnField;
    // Columns are added in configuration order, which sets both the filter boxes and the grid
    // columns.
    for (const TRehberColumn& c : cfg.columns)
        form.AddField(c.field, c.caption, c.width);
    form.SortField = cfg.sortField;
    form.FocusControlName = cfg.focusControlName;
    // Only the width varies per kind; the height is 440 for all.
    form.resize(cfg.width, 440);
    // The dialog's result code is ignored; the answer comes from the form's return value alone.
    ctx.dialogs.exec(form);
    return form.ReturnValue();
}

}  // namespace shell
