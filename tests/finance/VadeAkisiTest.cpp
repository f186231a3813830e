// The due-date warnings in the main window's run: after the login, and again
// when a salesman picks another customer.
#include "data/DataFixture.h"

#include "frame/TfrmListeMain.h"

#include <QAction>
#include <QDialog>
#include <QTabWidget>
#include <QToolButton>

namespace {

class VadeAkisi : public DataFixture {
protected:
    // The texts of the two warnings among the messages shown, in order.
    QStringList vadeUyarilari() const
    {
        QStringList u;
        for (const QString& m : dialogs.messageTexts())
            if (m.startsWith(QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ")) ||
                m.startsWith(QStringLiteral("Ödemesi gelen ")))
                u << m.left(13);
        return u;
    }
};

TEST_F(VadeAkisi, WarningsFollowTheLoginAndEveryCustomerChoice)
{
    workstation("Plasiyer", 1);
    dialogs.allowUnusedAnswers();
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("P01"), QStringLiteral("1234")); });
    QString secilen;
    dialogs.answerExec([&secilen](QDialog& d) { return firstCustomer(d, &secilen); });
    shell::TfrmListeMain w(*ctx);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    // The salesman's first customer is the demo's dealer 120: overdue debt
    // and a cheque due today.
    ASSERT_EQ(secilen, QStringLiteral("120"));
    const QStringList beklenen{QStringLiteral("Vadesi Geçmiş"), QStringLiteral("Ödemesi gelen")};
    EXPECT_EQ(vadeUyarilari(), beklenen) << dialogs.messageTexts().join(u'|').toStdString();
    EXPECT_TRUE(w.findChild<QToolButton*>(QStringLiteral("btnOrtalamaVade"))->isEnabled());
    EXPECT_NE(w.findChild<QWidget*>(QStringLiteral("tabEvrakListesi")), nullptr);

    dialogs.clearRecord();
    dialogs.answerExec([](QDialog& d) { return firstCustomer(d); });
    w.findChild<QAction*>(QStringLiteral("ackCariSecim"))->trigger();
    EXPECT_EQ(vadeUyarilari(), beklenen) << dialogs.messageTexts().join(u'|').toStdString();
}

}  // namespace
