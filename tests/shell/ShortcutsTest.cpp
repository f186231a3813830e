/*
 * Checks three parts of the shell window. registerShortcuts gives each named QAction under a
 * widget its keys and returns the names it could not find. TfrmTusBilgi lists the key shortcuts in
 * two read-only boxes, and the second box is shown only for salesmen. The about box shows the
 * build's version and hides itself when its OK button is clicked.
 */
#include "shell/Shortcuts.h"
#include "shell/TfrmAbout.h"
#include "shell/TfrmTusBilgi.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace {

TEST(Shortcuts, MainWindowActionsGetTheirKeys)
{
    // Each row names an action and the exact shortcut list it must end up with, in order, because
    // QList comparison depends on order.
    const struct {
        const char* action;
        QList<QKeySequence> keys;
    } expected[] = {
        {"actTemizle", {QKeySequence(Qt::Key_F3)}},
        {"ackIskonto", {QKeySequence(Qt::Key_F12)}},
        {"ackHizliArama", {QKeySequence(Qt::CTRL | Qt::Key_F)}},
        {"ackSepet", {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {"ackResim", {QKeySequence(Qt::CTRL | Qt::Key_R)}},
        {"ackCalculator", {QKeySequence(Qt::CTRL | Qt::Key_H)}},
        {"actFooter", {QKeySequence(Qt::Key_F11)}},
        {"ackSepetSecim", {QKeySequence(Qt::CTRL | Qt::Key_M)}},
        {"ackTumSepetSecim", {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {"ackMusteriSepetSecim", {QKeySequence(Qt::CTRL | Qt::Key_B)}},
        {"ackCariSecim", {QKeySequence(Qt::CTRL | Qt::Key_1), QKeySequence(Qt::CTRL | Qt::Key_F1)}},
        {"actMusteriBilgileri", {QKeySequence(Qt::CTRL | Qt::Key_X)}},
    };
    // The actions are found by object name among the window's children, so plain QActions parented
    // to a bare QWidget are enough; no main window is built.
    QWidget window;
    for (const auto& e : expected) {
        auto* action = new QAction(&window);
        action->setObjectName(QLatin1String(e.action));
    }
    // An empty result means every expected name was found under the window.
    EXPECT_TRUE(shell::registerShortcuts(window).isEmpty());
    for (const auto& e : expected) {
        auto* action = window.findChild<QAction*>(QLatin1String(e.action));
        EXPECT_EQ(action->shortcuts(), e.keys) << e.action;
    }

    // A window whose only action has no object name matches none of the names, so all twelve come
    // back as missing, including the one that takes two keys.
    QWidget bare;
    new QAction(&bare);
    const QStringList missing = shell::registerShortcuts(bare);
    EXPECT_EQ(missing.size(), 12);
    EXPECT_TRUE(missing.contains(QStringLiteral("ackCariSecim")));
}

TEST(Shortcuts, KeyListForCustomersAndSalesmen)
{
    const QString general = QStringLiteral(
        "Enter : Bul\n"
        "F3 : Temizle\n"
        "F12 : İskonto Ekranı\n"
        "Ctrl + F : Hızlı Arama\n"
        "Ctrl + S : Sepet\n"
        "Ctrl + R : Resim\n"
        "Ctrl + H : Hesap Makinası\n"
        "Ctrl + D : Muadil Stoklar\n"
        "F11 : Banner Ekranı");
    const QString salesman = QStringLiteral(
        "Ctrl + M : Plasiyer Açık Sepet Rehberi\n"
        "Ctrl + N : Tüm Plasiyer Açık Sepet Rehberi\n"
        "Ctrl + B : Müşteri Açık Sepet Rehberi\n"
        "Ctrl + 1 : Müşteri Değiştirme Rehberi\n"
        "Ctrl + X : Müşteri Bilgileri");

    // One window is built per role, so both layouts are checked with the same expected texts.
    for (const bool isSalesman : {false, true}) {
        shell::TfrmTusBilgi window(isSalesman);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Tuş Bilgisi"));
        // The salesman window is wider (541 against 235), which leaves room for the second list.
        EXPECT_EQ(window.width(), isSalesman ? 541 : 235);
        auto* group = window.findChild<QGroupBox*>(QStringLiteral("grpKisaYollar"));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), QStringLiteral("Kısa Yollar"));

        auto* first = window.findChild<QPlainTextEdit*>(QStringLiteral("mmKisaYollar"));
        auto* second = window.findChild<QPlainTextEdit*>(QStringLiteral("mmPlasiyerKisaYollar"));
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(first->isReadOnly());
        EXPECT_TRUE(second->isReadOnly());
        // Both boxes carry their text in both roles; only the visibility of the second box depends
        // on the role.
        EXPECT_EQ(first->toPlainText(), general);
        EXPECT_EQ(second->toPlainText(), salesman);
        EXPECT_TRUE(first->isVisibleTo(&window));
        // isVisibleTo is used because the window itself is never shown, so isVisible would be
        // false for every child.
        EXPECT_EQ(second->isVisibleTo(&window), isSalesman);
    }
}

TEST(AboutBox, ShowsNameAndVersion)
{
    shell::TfrmAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Brenko Yazılım"));
    auto* version = about.findChild<QLabel*>(QStringLiteral("lblVersiyon"));
    ASSERT_NE(version, nullptr);
    // BAYI_VERSION is a build-time macro, and the label must show it unchanged.
    EXPECT_EQ(version->text(), QString::fromLatin1(BAYI_VERSION));
    ASSERT_NE(about.findChild<QLabel*>(QStringLiteral("imgLogo")), nullptr);
    EXPECT_FALSE(about.findChild<QLabel*>(QStringLiteral("imgLogo"))->pixmap().isNull());
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("btnTamam"));
    ASSERT_NE(ok, nullptr);
    // The box is shown first so that the following check proves the click hid it.
    about.show();
    ok->click();
    EXPECT_FALSE(about.isVisible());
}

}  // namespace
