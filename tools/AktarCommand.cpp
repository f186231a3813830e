/*
 * Runs one order's transfer from a terminal. It opens the embedded databases of a folder, loads
 * the settings and the chosen user as login would, and hands both, with console dialogs, to
 * SiparisAktarim on the detail or bulk route. On success the document number goes to stdout, and
 * every message, question and error goes to stderr. Exit code 0 means transferred, 1 means the
 * transfer failed or threw its warning, and 2 means wrong use or an unknown user.
 */
#include "AktarCommand.h"

#include "data/ProgramUser.h"
#include "orders/erp/GomuluNetsis.h"
#include "orders/erp/SiparisAktarim.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "shell/AyarlarIni.h"
#include "frame/AyarlarYukle.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"
#include "shell/TextEncoding.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>

namespace {

// The transfer's windows on a terminal: every message and question goes to
// stderr, questions are answered "Evet" (the user started the transfer), and
// no other window is shown.
class KonsolDialogs : public shell::Dialogs {
public:
    explicit KonsolDialogs(QTextStream& err) : m_err(err) {}
    void message(const QString& text, shell::MessageKind) override
    {
        m_err << text << '\n';
        m_err.flush();
    }
    bool confirm(const QString& text) override
    {
        m_err << text << " [Evet]\n";
        m_err.flush();
        // Every question is answered yes, so the transfer never waits for input.
        return true;
    }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&) override { return {}; }
    // No dialog window is shown; each one counts as rejected, and file choosers return an empty
    // name.
    int exec(QDialog&) override { return QDialog::Rejected; }

private:
    QTextStream& m_err;
};

const char* const kKullanim =
    "kullanım: bayi-admin aktar DIR SIPARIS_NO [--detay] [--kullanici KOD] [--belge-no NO]\n";

}  // namespace

int runAktarCommand(const QStringList& argsIn, QTextStream& out, QTextStream& err)
{
    QStringList args = argsIn;
    // The switches are taken out first, so exactly DIR and the order number must remain.
    const bool detay = args.removeAll(QStringLiteral("--detay")) > 0;
    QString kullaniciKodu = QStringLiteral("D01");
    QString belgeNo;
    // Only the first occurrence of each switch is taken. A repeated one stays in args and then
    // fails the count check below. A switch at the end of the list, with no value, is wrong use.
    for (const char* secenek : {"--kullanici", "--belge-no"}) {
        const int i = int(args.indexOf(QLatin1String(secenek)));
        if (i < 0) continue;
        if (i + 1 >= args.size()) {
            err << kKullanim;
            return 2;
        }
        (qstrcmp(secenek, "--kullanici") == 0 ? kullaniciKodu : belgeNo) = args.takeAt(i + 1);
        args.removeAt(i);
    }
    bool sayi = false;
    // Any count other than two, or a non-numeric order number, leaves sayi false and gives the
    // usage text with code 2.
    const int siparisNo = args.size() == 2 ? args[1].toInt(&sayi) : 0;
    if (!sayi) {
        err << kKullanim;
        return 2;
    }

    db::EmbeddedSettings vt;
    vt.companyPath = QDir(args[0]).filePath(QStringLiteral("company.db"));
    vt.erpPath = QDir(args[0]).filePath(QStringLiteral("erp.db"));
    auto sirket = db::Connection::embedded(vt);
    sirket->open();

    // The settings as login loads them; Ayarlar.ini of this run stays aside.
    QTemporaryDir iniKlasoru;
    // The ini file lives in a temporary directory, so anything the run saves there goes away with
    // it.
    shell::TProperties ayarlar(shell::AyarlarIni(iniKlasoru.filePath(QStringLiteral("Ayarlar.ini"))));
    shell::ayarlariOku(ayarlar, db::Query(*sirket, QStringLiteral("select * from tb_ayarlar")).open());
    // Nothing is printed from a terminal.
    ayarlar.NetsisAktarim_Yazdirma = true;

    // The order desk user on a salesman terminal, with the ERP user of its card.
    db::Query k(*sirket, QStringLiteral("SELECT KULLANICITIPI, ticariset_user, ticariset_password FROM tb_plasiyer "
                                        "WHERE plasiyer_giris_kodu = :KOD"));
    // The user is D01 unless --kullanici names another; an unknown code is wrong use, code 2.
    k.bindText(QStringLiteral("KOD"), kullaniciKodu);
    const db::RowSet r = k.open();
    if (r.isEmpty()) {
        err << "kullanıcı bulunamadı: " << kullaniciKodu << '\n';
        return 2;
    }
    data::TProgramUser kullanici;
    kullanici.KullaniciTipi = r.toInt(0, QStringLiteral("KULLANICITIPI"));
    kullanici.KullaniciKodu = kullaniciKodu;
    kullanici.PlasiyerKodu = kullaniciKodu;
    kullanici.Plasiyermi = QStringLiteral("E");
    kullanici.TerninalNo = 1;
    kullanici.TicarisetUser = r.text(0, QStringLiteral("ticariset_user"));
    // The stored ERP password is passed through shell::decodeText before use.
    kullanici.TicarisetPassword = shell::decodeText(r.text(0, QStringLiteral("ticariset_password")));

    KonsolDialogs dialogs(err);
    orders::erp::GomuluNetsisAyari netsis;
    netsis.baglanti = sirket;
    orders::erp::SiparisAktarim aktarim(
        orders::erp::AktarimOrtami{*sirket, dialogs, ayarlar, kullanici, orders::erp::gomuluNetsis(netsis)});

    try {
        if (detay) {
            orders::erp::DetayIstegi istek;
            istek.siparisNo = siparisNo;
            istek.belgeNo = belgeNo;
            istek.seri = ayarlar.SeriNo;
            istek.tarih = QDate::currentDate();
            const orders::erp::DetaySonuc s = aktarim.netsiseAktar(istek);
            // A document number of the wrong length is only reported; whether the transfer
            // happened still decides the exit code.
            if (s.belgeNoOdakla) err << "belge numarası 15 karakter olmalı: " << istek.belgeNo << '\n';
            if (!s.aktarildi) return 1;
            out << istek.belgeNo << '\n';
            return 0;
        }
        const orders::erp::TopluSonuc s = aktarim.netsiseAktarVeYazdir({siparisNo});
        if (!s.aktarilan.isEmpty()) {
            // Only one order is sent, so the first document number is the one printed.
            out << s.belgeNolari.value(0) << '\n';
            return 0;
        }
        if (!s.hatali.isEmpty()) {
            // Marked failed and passed over (NetsisAktarim_HataGec): the text it was marked with.
            db::Query h(*sirket, QStringLiteral("SELECT HATAACK FROM tb_siparis WHERE siparis_no = :NO"));
            h.bindInt(QStringLiteral("NO"), siparisNo);
            err << orders::erp::NetsisUyari(h.open().text(0, QStringLiteral("HATAACK"))).mesaj() << '\n';
        } else {
            // Neither transferred nor marked failed: the bulk route skipped the order.
            err << "Sipariş aktarılmadı: " << siparisNo << " kilitli, bulunamadı ya da beklemede değil\n";
        }
        return 1;
    } catch (const orders::erp::NetsisUyari& e) {
        // Anything already written to stdout is flushed before the warning goes to stderr.
        out.flush();
        err << e.mesaj() << '\n';
        return 1;
    }
}
