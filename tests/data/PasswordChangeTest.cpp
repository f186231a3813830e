// The password dialog: the checks in order, the customer's per-terminal
// column (whitelisted), the salesman's table, and the forced change that
// cannot be left.
#include "DataFixture.h"

#include "data/TfrmUserPasswordChange.h"
#include "shell/PasswordDigest.h"
#include "support/TraceAssert.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace data;

namespace {

// Exercises the TfrmUserPasswordChange dialog and the passwordChange and forcedPasswordChange
// entry points against the fixture's company database, then checks both the stored digests and the
// statements recorded in ctx->company's trace. SetUp points ctx->company at the test database, so
// the trace and every stored value come from one connection. customer() sets up a logged-in
// customer on a given terminal, fill() and click() drive the three password boxes and the buttons
// by object name, and stored() reads a single column back by key. The tests cover the order of the
// checks, the per-terminal sifre1..sifre12 column, the salesman table, bound parameters, the
// forced change and Enter-key navigation.
class PasswordChange : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        ctx->company = db.company();
    }

    // A customer logged in on the given terminal.
    void customer(const QString& code, int terminal)
    {
        TProgramUser& u = *ctx->user;
        u.KullaniciTipi = 0;
        // The code serves as both the login code and the customer code, since the customer's row
        // is looked up by it.
        u.KullaniciKodu = u.CariKodu = code;
        u.Plasiyermi = QStringLiteral("H");
        u.TerninalNo = terminal;
    }

    static void fill(QDialog& d, const QString& oldPw, const QString& newPw, const QString& repeat)
    {
        d.findChild<QLineEdit*>(QStringLiteral("edtOldPassword"))->setText(oldPw);
        d.findChild<QLineEdit*>(QStringLiteral("edtNewPassword"))->setText(newPw);
        d.findChild<QLineEdit*>(QStringLiteral("edtConfirmPassword"))->setText(repeat);
    }
    static void click(QDialog& d, const char* name) { d.findChild<QPushButton*>(QLatin1String(name))->click(); }

    QString stored(const QString& column, const QString& table, const QString& keyColumn, const QString& key)
    {
        // Returns the named column of the first row matching the key, spliced directly into the
        // SQL text.
        return q(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'").arg(column, table, keyColumn, key))
            .text(0, column);
    }

    // Produces the digest in the same form the stored passwords use, through
    // shell::passwordDigest.
    static QString md5(const char* s) { return shell::passwordDigest(QString::fromUtf8(s)); }
};

TEST_F(PasswordChange, ChecksInOrderBeforeTheDatabaseIsAsked)
{
    customer(QStringLiteral("120"), 1);
    const QString empty = QStringLiteral("Şifre Boş Bırakılamaz");
    struct Case {
        const char *oldPw, *newPw, *repeat;
        QString message;
        const char* focus;
        bool asksDatabase;
    };
    // The checks run in this order: empty old, empty new, empty repeat, mismatch, new equal to
    // old, and only then the old password against the database. Each failure puts focus on the
    // offending box, and only the last case reaches the database.
    const Case cases[] = {
        {"", "a", "a", empty, "edtOldPassword", false},
        {"1234", "", "a", empty, "edtNewPassword", false},
        {"1234", "a", "", empty, "edtConfirmPassword", false},
        {"1234", "a", "b", QStringLiteral("Şifreler Uyuşmuyor...."), "edtConfirmPassword", false},
        {"1234", "1234", "1234", QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."), "edtNewPassword",
         false},
        {"4321", "yeni", "yeni", QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz..."), "edtOldPassword",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " / " + c.focus);
        // Cleared for each case, so a non-empty trace means this case asked the database.
        ctx->company->trace().clear();
        dialogs.clearRecord();
        TfrmUserPasswordChange d(*ctx);
        QSignalSpy finished(&d, &QDialog::finished);
        fill(d, QString::fromUtf8(c.oldPw), QString::fromUtf8(c.newPw), QString::fromUtf8(c.repeat));
        click(d, "btnTamam");
        ASSERT_EQ(dialogs.messageTexts(), QStringList{c.message});
        EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
        ASSERT_NE(d.focusWidget(), nullptr);
        EXPECT_EQ(d.focusWidget()->objectName(), QLatin1String(c.focus));
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(!ctx->company->trace().entries().isEmpty(), c.asksDatabase);
    }
    // None of the refused attempts changed the stored password, which is still the digest of
    // "1234".
    EXPECT_EQ(stored(QStringLiteral("sifre1"), QStringLiteral("tb_carisabit"), QStringLiteral("cari_kod"),
                     QStringLiteral("120")),
              md5("1234"));
}

TEST_F(PasswordChange, CustomerOnTerminal3ChangesOnlyColumnSifre3)
{
    // Gives terminal 3 its own password, so the old password must match sifre3 rather than sifre1.
    q(QStringLiteral("UPDATE tb_carisabit SET sifre3 = '%1' WHERE cari_kod = '120'").arg(md5("ucuncu")));
    customer(QStringLiteral("120"), 3);
    TfrmUserPasswordChange d(*ctx);
    QSignalSpy finished(&d, &QDialog::finished);
    fill(d, QStringLiteral("ucuncu"), QStringLiteral("yeni3"), QStringLiteral("yeni3"));
    click(d, "btnTamam");

    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Şifreniz başarıyla değiştirildi....")});
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Positive);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toInt(), QDialog::Accepted);
    auto col = [&](const char* c) {
        return stored(QString::fromLatin1(c), QStringLiteral("tb_carisabit"), QStringLiteral("cari_kod"),
                      QStringLiteral("120"));
    };
    EXPECT_EQ(col("sifre3"), md5("yeni3"));
    EXPECT_EQ(col("sifre1"), md5("1234"));
    EXPECT_EQ(col("sifre2"), md5("1234"));
    // All twelve columns are read in one query, but only the terminal's own column is updated;
    // sifre1 and sifre2 keep the digest of "1234".
    EXPECT_TRUE(testsupport::wasSent(
        ctx->company->trace(),
        QStringLiteral("select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,sifre11,sifre12 "
                       "from tb_carisabit where cari_kod=:cari_kod"),
        {{"cari_kod", QStringLiteral("120")}}));
    EXPECT_TRUE(testsupport::wasSent(ctx->company->trace(),
                                     QStringLiteral("update tb_carisabit set sifre3=:sifre where cari_kod=:cari_kod"),
                                     {{"sifre", md5("yeni3")}, {"cari_kod", QStringLiteral("120")}}));
}

TEST_F(PasswordChange, TerminalOutsideOneToTwelveIsRefusedWithoutAStatement)
{
    for (int terminal : {0, 13, -1}) {
        SCOPED_TRACE(terminal);
        dialogs.clearRecord();
        // sifreKolonu gives no column outside 1..12, and the dialog refuses before sending any
        // statement.
        EXPECT_FALSE(sifreKolonu(terminal).has_value());
        customer(QStringLiteral("120"), terminal);
        TfrmUserPasswordChange d(*ctx);
        fill(d, QStringLiteral("1234"), QStringLiteral("yeni"), QStringLiteral("yeni"));
        click(d, "btnTamam");
        EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Terminal Ayarları bulunamadı...")});
        EXPECT_TRUE(ctx->company->trace().entries().isEmpty());
    }
    // Inside the range, terminal n maps to "sifre<n>"; for example, 7 gives "sifre7".
    for (int terminal = 1; terminal <= 12; ++terminal)
        EXPECT_EQ(sifreKolonu(terminal), QStringLiteral("sifre%1").arg(terminal));
}

TEST_F(PasswordChange, StaffChangesTouchOnlyTheirOwnTable)
{
    struct Case {
        const char* login;
        int type;
    };
    for (const Case& c : {Case{"P01", 1}, Case{"D01", 2}}) {
        SCOPED_TRACE(c.login);
        ctx->company->trace().clear();
        TProgramUser& u = *ctx->user;
        u.KullaniciTipi = c.type;
        u.KullaniciKodu = u.PlasiyerKodu = QString::fromLatin1(c.login);
        u.Plasiyermi = QStringLiteral("E");
        // A customer is set but must be left alone: every statement below goes to tb_plasiyer.
        u.CariKodu = QStringLiteral("120");  // the customer being worked for keeps its password
        u.TerninalNo = 1;
        TfrmUserPasswordChange d(*ctx);
        fill(d, QStringLiteral("1234"), QStringLiteral("Yeni.Sifre"), QStringLiteral("Yeni.Sifre"));
        click(d, "btnTamam");
        EXPECT_EQ(stored(QStringLiteral("sifre"), QStringLiteral("tb_plasiyer"), QStringLiteral("plasiyer_giris_kodu"),
                         u.KullaniciKodu),
                  md5("Yeni.Sifre"));
        EXPECT_TRUE(testsupport::wasSent(ctx->company->trace(),
                                         QStringLiteral("update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu"),
                                         {{"sifre", md5("Yeni.Sifre")}, {"kodu", u.KullaniciKodu}}));
        // No statement of a staff change may mention tb_carisabit, in any letter case.
        for (const db::TraceEntry& e : ctx->company->trace().entries())
            EXPECT_FALSE(e.text.contains(QLatin1String("tb_carisabit"), Qt::CaseInsensitive)) << e.text.toStdString();
    }
    EXPECT_EQ(stored(QStringLiteral("sifre1"), QStringLiteral("tb_carisabit"), QStringLiteral("cari_kod"),
                     QStringLiteral("120")),
              md5("1234"));
}

TEST_F(PasswordChange, ACodeWithAQuoteIsBoundNotSpliced)
{
    // A salesman code with a quote in it reads its own row and nothing else.
    q(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, sifre, PLASIYER_ADI, KULLANICITIPI) "
                     "VALUES ('O''NEIL', '%1', 'TEST', 1)").arg(md5("eski")));
    TProgramUser& u = *ctx->user;
    u.KullaniciTipi = 1;
    // The code is passed as a bound parameter, so the quote matches the inserted O'NEIL row.
    u.KullaniciKodu = QStringLiteral("O'NEIL");
    TfrmUserPasswordChange d(*ctx);
    fill(d, QStringLiteral("eski"), QStringLiteral("yeni"), QStringLiteral("yeni"));
    click(d, "btnTamam");
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Şifreniz başarıyla değiştirildi....")});
    // Exactly one row holds the new digest, so the update reached O'NEIL's row and no other.
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM tb_plasiyer WHERE sifre = '%1'").arg(md5("yeni"))).value(0, 0).toInt(), 1);
}

TEST_F(PasswordChange, ForcedChangeCannotBeLeftUntilItSucceeds)
{
    customer(QStringLiteral("121"), 1);
    ctx->IlkSifreDegismeli = true;
    const QString mustChange = QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor...");
    dialogs.answerExec([&](QDialog& d) {
        QSignalSpy finished(&d, &QDialog::finished);
        // Each way out of the forced dialog (İptal, close, reject) is refused with the same
        // message, and the dialog stays open.
        click(d, "btnIptal");
        d.close();
        d.reject();
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(dialogs.messageTexts(), (QStringList{mustChange, mustChange, mustChange}));
        fill(d, QStringLiteral("qzv"), QStringLiteral("qzv"), QStringLiteral("qzv"));
        click(d, "btnTamam");  // refused: the same password
        EXPECT_EQ(finished.count(), 0);
        // Only a real change closes the dialog; keeping "qzv" was refused just above.
        fill(d, QStringLiteral("qzv"), QStringLiteral("Bayi.121"), QStringLiteral("Bayi.121"));
        click(d, "btnTamam");
        EXPECT_EQ(finished.count(), 1);
        return d.result();
    });
    // Returns true after the forced change succeeded, and the new digest is in sifre1 because the
    // customer is on terminal 1.
    EXPECT_TRUE(forcedPasswordChange(*ctx, nullptr));
    EXPECT_EQ(stored(QStringLiteral("sifre1"), QStringLiteral("tb_carisabit"), QStringLiteral("cari_kod"),
                     QStringLiteral("121")),
              md5("Bayi.121"));
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("Şifreniz başarıyla değiştirildi...."));

    // Without the initial password nothing is shown.
    ctx->IlkSifreDegismeli = false;
    // Without the flag, no dialog is shown and the call returns false.
    EXPECT_FALSE(forcedPasswordChange(*ctx, nullptr));
}

TEST_F(PasswordChange, VoluntaryChangeMayBeCancelled)
{
    customer(QStringLiteral("120"), 1);
    dialogs.answerExec([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Şifre Değiştirme"));
        click(d, "btnIptal");
        return d.result();
    });
    // Cancelling a voluntary change closes the dialog with a false result and no message.
    EXPECT_FALSE(passwordChange(*ctx, nullptr));
    EXPECT_TRUE(dialogs.messageTexts().isEmpty());
}

}  // namespace

namespace {

TEST_F(PasswordChange, EnterWalksThroughTheBoxesAndPressesTamamInTheLast)
{
    // Makes "eski" the stored old password, so the last Return can succeed.
    q(QStringLiteral("UPDATE tb_carisabit SET sifre1 = '%1' WHERE cari_kod = '120'").arg(md5("eski")));
    customer(QStringLiteral("120"), 1);
    TfrmUserPasswordChange d(*ctx);
    QSignalSpy finished(&d, &QDialog::finished);
    fill(d, QStringLiteral("eski"), QStringLiteral("yeni"), QStringLiteral("yeni"));
    // Shown so that the key clicks and the focus moves act on a visible dialog.
    d.show();
    auto* oldBox = d.findChild<QLineEdit*>(QStringLiteral("edtOldPassword"));
    auto* newBox = d.findChild<QLineEdit*>(QStringLiteral("edtNewPassword"));
    auto* repeatBox = d.findChild<QLineEdit*>(QStringLiteral("edtConfirmPassword"));
    // Return and Enter in the first two boxes move focus to the next box without submitting.
    QTest::keyClick(oldBox, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), newBox);
    QTest::keyClick(newBox, Qt::Key_Enter);
    EXPECT_EQ(d.focusWidget(), repeatBox);
    EXPECT_EQ(finished.count(), 0);

    // Return in the repeat box presses Tamam, so the change is saved and the dialog closes
    // Accepted.
    QTest::keyClick(repeatBox, Qt::Key_Return);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Şifreniz başarıyla değiştirildi....")});
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toInt(), QDialog::Accepted);
    EXPECT_EQ(stored(QStringLiteral("sifre1"), QStringLiteral("tb_carisabit"), QStringLiteral("cari_kod"),
                     QStringLiteral("120")),
              md5("yeni"));
}

}  // namespace
