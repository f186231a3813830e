/*
 * Reads a customer's row from VW_CARI into the shared user object, builds the name bar and status
 * panels for it, decides whether the program is switched off for the user's kind and which lock
 * message to show, and runs the customer choice through a replaceable lookup. MusteriYukle is the
 * path that makes a chosen customer current: it reads the row, then calls ctx.customerChanged. A
 * salesman's lookup is narrowed by the parsed PlasiyerCariKisit restriction, and no lookup opens
 * when that restriction cannot be used. Every function that reads ctx.user or queries ctx.company
 * needs them set before it is called.
 */
#include "data/CariIslemleri.h"

#include "data/CariKisit.h"
#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"
#include "shell/Rehber.h"

namespace data {

namespace {

const QString kFaturaKilitli = QStringLiteral("Müşteri Fatura işlemlerine kilitli");
const QString kTumuKilitli = QStringLiteral("Müşteri Tüm işlemlere Kilitli");

// The conditions that restrict a salesman's customer lookup, bound by the
// lookup itself. A restriction the client cannot use is shown, named, and
// answers false: the salesman may choose nobody.
bool plasiyerKisiti(shell::AppContext& ctx, shell::TRehberKosullari& kosullar)
{
    // The restriction is parsed afresh on each call; an unusable one carries its own message in
    // hata, which is shown as it stands.
    const CariKisiti kisit = cariKisiti(ctx.user->PlasiyerCariKisit);
    if (!kisit.kullanilabilir()) {
        ctx.dialogs.message(kisit.hata, shell::MessageKind::Warning);
        return false;
    }
    // The caller's conditions are replaced, not added to.
    kosullar = kisit.kosullar;
    return true;
}

}  // namespace

bool MusteriBilgisiOku(shell::AppContext& ctx, const QString& cariKod)
{
    const db::RowSet r = db::Query(*ctx.company, QStringList{QStringLiteral("select * from VW_CARI"),
                                                             QStringLiteral(" where cari_kod=:cari_kod")})
                             .bindText(QStringLiteral("cari_kod"), cariKod)
                             .open();
    TProgramUser& u = *ctx.user;
    // The requested code is stored even when no row comes back, so CariKodu can name a customer
    // whose other fields are empty.
    u.CariKodu = cariKod;
    const bool found = !r.isEmpty();
    // Without a row every text field becomes empty rather than keeping the previous customer's
    // value.
    auto text = [&](const char* c) { return found ? r.text(0, QLatin1String(c)) : QString(); };
    u.Cariisim = text("cari_isim");
    u.CariAdres = text("adres1");
    u.CariIl = text("il");
    u.CariIlce = text("ilce");
    u.CariTel = text("tel1");
    u.Durumu = text("cari_durumu");
    u.AyniCari = text("AYNICARI");
    // No row means the cargo limit is off.
    u.KargoLimitAktif = found && r.toBool(0, QStringLiteral("IS_KARGOLIMIT"));
    u.KosulKodu = text("KOSUL_KODU");
    return found;
}

MusteriEkrani musteriEkrani(const TProgramUser& u, const shell::TProperties& p)
{
    MusteriEkrani e;
    // EkBilgi is appended with no separator, so any space must be part of the setting.
    e.isimCubugu = u.Cariisim + p.EkBilgi;
    // Five panels in this order (0 to 4); the terminal number is the user's TerninalNo, never the
    // number passed to MusteriYukle.
    e.durumPanelleri = {QStringLiteral("Kodu : ") + u.CariKodu, QStringLiteral("Ünvanı : ") + u.Cariisim,
                        QStringLiteral("Terminal No: ") + QString::number(u.TerninalNo),
                        QStringLiteral("K1 : ") + u.KosulKodu, QStringLiteral("Tel: ") + u.CariTel};
    return e;
}

void MusteriYukle(shell::AppContext& ctx, const QString& cariKod, int /*terminalNo*/)
{
    // The found flag is ignored: customerChanged runs even for a missing customer, with the
    // emptied fields.
    MusteriBilgisiOku(ctx, cariKod);
    if (ctx.customerChanged) ctx.customerChanged();
}

bool CokluCariVarMi(shell::AppContext& ctx)
{
    const QString group = ctx.user->AyniCari;
    // An empty group answers false without a query.
    if (group.isEmpty()) return false;
    const db::RowSet r =
        db::Query(*ctx.company, QStringLiteral("select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD"))
            .bindText(QStringLiteral("AYNIKOD"), group)
            .open();
    // More than one row in the group means at least one other account shares it; one row is the
    // user's own.
    return !r.isEmpty() && r.value(0, 0).toInt() > 1;
}

bool ProgramAktifMi(shell::AppContext& ctx, int kullaniciTipi)
{
    // Type 2 is never checked and costs no query.
    if (kullaniciTipi == 2) return true;
    const db::RowSet r =
        db::Query(*ctx.company, QStringLiteral("SELECT PROGRAMMUSTERI_ISPASSIVE,PROGRAMPLASIYER_ISPASSIVE,"
                                               "PROGRAMPASSIVE_MESSAGE FROM TB_AYARLAR"))
            .open();
    // Without a settings row the program counts as active.
    if (r.isEmpty()) return true;
    // Only types 0 and 1 read a flag; any other type leaves off false and passes.
    const bool off = (kullaniciTipi == 0 && r.toBool(0, QStringLiteral("PROGRAMMUSTERI_ISPASSIVE"))) ||
                     (kullaniciTipi == 1 && r.toBool(0, QStringLiteral("PROGRAMPLASIYER_ISPASSIVE")));
    if (!off) return true;
    ctx.dialogs.message(r.text(0, QStringLiteral("PROGRAMPASSIVE_MESSAGE")), shell::MessageKind::Attention);
    // The run is ended before false is returned, so callers must not carry on with the session.
    endRun(ctx);
    return false;
}

void plasiyerKilitMesaji(shell::AppContext& ctx)
{
    const QString& d = ctx.user->Durumu;
    // Any other state, empty included, shows nothing.
    if (d == QLatin1String("B"))
        ctx.dialogs.message(kFaturaKilitli, shell::MessageKind::Attention);
    else if (d == QLatin1String("C"))
        ctx.dialogs.message(kTumuKilitli, shell::MessageKind::Attention);
}

void acilisKilitMesaji(shell::AppContext& ctx)
{
    if (ctx.user->isSalesman()) {
        plasiyerKilitMesaji(ctx);
    } else if (ctx.properties->FaturaKilit && ctx.user->Durumu == QLatin1String("B")) {
        ctx.dialogs.message(ctx.properties->FaturaMesaj, shell::MessageKind::Attention);
    }
}

CariRehber programCariRehberi()
{
    // Cari opens rbCari and Musteri opens rbMusteri; the other arguments pass through unchanged.
    return [](shell::AppContext& ctx, CariRehberTuru kind, const shell::TRehberKosullari& kisit, bool required,
              QWidget* parent) {
        return shell::TRehber::RehberCreate(
            ctx, kind == CariRehberTuru::Cari ? shell::TRehberListType::rbCari : shell::TRehberListType::rbMusteri,
            kisit, required, parent);
    };
}

bool acilisCariSecimi(shell::AppContext& ctx, QWidget* parent, const CariRehber& rehber)
{
    shell::TRehberKosullari kisit;
    // A failed restriction has already shown its message; it answers false like a cancelled
    // choice.
    if (!plasiyerKisiti(ctx, kisit)) return false;
    // The lookup is required here, unlike in ackCariSecim.
    const QString code = rehber(ctx, CariRehberTuru::Cari, kisit, true, parent);
    if (code.isEmpty()) return false;
    MusteriYukle(ctx, code, 1);
    return true;
}

void ackCariSecim(shell::AppContext& ctx, QWidget* parent, const CariSecimEkrani& ekran, const CariRehber& rehber)
{
    if (ekran.aramayiTemizle) ekran.aramayiTemizle();
    // The search screen is cleared even when the connection check then fails; without a data
    // module nothing further happens.
    if (!ctx.dataModule || !ctx.dataModule->BaglantiKontrol()) return;

    TProgramUser& u = *ctx.user;
    if (u.isSalesman()) {
        shell::TRehberKosullari kisit;
        if (plasiyerKisiti(ctx, kisit)) {
            // Not required: cancelling leaves the current customer in place.
            const QString code = rehber(ctx, CariRehberTuru::Cari, kisit, false, parent);
            if (!code.isEmpty()) MusteriYukle(ctx, code, 1);
        }
        // Whether or not a customer was chosen, the account view starts over.
        if (ekran.cariHareketiBosalt) ekran.cariHareketiBosalt();
        // The message is for whichever customer is current now, the new one or the old one.
        plasiyerKilitMesaji(ctx);
        if (ekran.vadeUyarilari) ekran.vadeUyarilari();
        if (ctx.properties->OzelYaslandirma && ekran.ozelYaslandirma) ekran.ozelYaslandirma();
    } else if (ctx.properties->CokluCari) {
        // An empty group code matches no account (AYNICARI <> ''): the
        // condition then has no value at all.
        const QStringList group = u.AyniCari.isEmpty() ? QStringList() : QStringList{u.AyniCari};
        // The owner's lookup lists the accounts of his AyniCari group; a user who is neither a
        // salesman nor under CokluCari gets only the cleared search.
        const QString code =
            rehber(ctx, CariRehberTuru::Musteri, {{QStringLiteral("AYNICARI"), group}}, false, parent);
        if (!code.isEmpty()) MusteriYukle(ctx, code, 1);
    }
}

}  // namespace data
