/*
 * Checks the message windows. TfrmUyari shows a text with the picture and caption of its
 * MessageKind, plus a copy button. TfrmSorgu asks a question that counts as answered only through
 * btnEvet. QtDialogs opens both as modal windows. Widgets are found by object name through child,
 * which also records a failure when one is missing. Tests of QtDialogs set a zero-delay timer
 * before the blocking call, so the callback runs inside the dialog's modal loop and clicks its
 * button there.
 */
#include "shell/QtDialogs.h"
#include "shell/TfrmSorgu.h"
#include "shell/TfrmUyari.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <ostream>

using shell::MessageKind;

namespace {

// Returns null after recording a failure, so callers still assert before using the result.
template <typename T>
T* child(QWidget& parent, const char* name)
{
    T* widget = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

struct KindCase {
    MessageKind kind;
    const char* picture;
    const char* caption;
};

// Names each parameterized case by its picture in gtest output.
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.picture;
}

class MessageDialogKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(MessageDialogKinds, ShowsTheTextWithThePictureOfItsKind)
{
    const KindCase& c = GetParam();
    const QString text = QStringLiteral("Sepetinizde ürün bulunmaktadır.");
    shell::TfrmUyari dialog(text, c.kind);

    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QLabel* message = child<QLabel>(dialog, "lblMesaj");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), text);
    EXPECT_TRUE(message->wordWrap());
    EXPECT_EQ(message->alignment(), Qt::AlignCenter);

    // All three pictures are present and loaded for every kind, but only the one for this kind is
    // visible.
    for (const char* name : {"imgOlumlu", "imgDikkat", "imgUyari"}) {
        QLabel* picture = child<QLabel>(dialog, name);
        ASSERT_NE(picture, nullptr);
        // isVisibleTo is used because the dialog is never shown; it tells what would be visible
        // once it is.
        EXPECT_EQ(picture->isVisibleTo(&dialog), QByteArray(name) == c.picture) << name;
        EXPECT_FALSE(picture->pixmap().isNull()) << name;
    }
    QPushButton* ok = child<QPushButton>(dialog, "btnTamam");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("Tamam"));
    EXPECT_TRUE(ok->isDefault());
}

INSTANTIATE_TEST_SUITE_P(AllKinds, MessageDialogKinds, ::testing::Values(
    KindCase{MessageKind::Positive, "imgOlumlu", "Bilgi"},
    KindCase{MessageKind::Attention, "imgDikkat", "Dikkat"},
    KindCase{MessageKind::Warning, "imgUyari", "Uyarı"}));

TEST(MessageDialog, CopyButtonPutsTheTextOnTheClipboardAndTamamCloses)
{
    const QString text = QStringLiteral("Kopyalanacak mesaj: 1.234,56 TL");
    shell::TfrmUyari dialog(text, MessageKind::Attention);
    dialog.show();
    // Other text is put on the clipboard first, so the check cannot pass on leftover content.
    QApplication::clipboard()->setText(QStringLiteral("önceki"));

    QToolButton* copy = child<QToolButton>(dialog, "btnCopy");
    ASSERT_NE(copy, nullptr);
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), text);
    // Copying does not close the dialog.
    EXPECT_TRUE(dialog.isVisible());

    QTest::mouseClick(child<QPushButton>(dialog, "btnTamam"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(Confirmation, AnswersYesOnlyThroughEvet)
{
    enum class Close { Evet, Hayir, Escape, Window, Enter };
    const struct {
        Close how;
        bool yes;
    } cases[] = {
        {Close::Evet, true}, {Close::Enter, true},
        {Close::Hayir, false}, {Close::Escape, false}, {Close::Window, false},
    };
    for (const auto& c : cases) {
        // A fresh dialog for each case keeps one answer from carrying into the next.
        shell::TfrmSorgu dialog(QStringLiteral("Programdan çıkmak istiyor musunuz?"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Onay"));
        EXPECT_EQ(child<QLabel>(dialog, "lblMesaj")->text(), QStringLiteral("Programdan çıkmak istiyor musunuz?"));
        QPushButton* yes = child<QPushButton>(dialog, "btnEvet");
        QPushButton* no = child<QPushButton>(dialog, "btnHayir");
        ASSERT_TRUE(yes && no);
        EXPECT_EQ(yes->text(), QStringLiteral("Evet"));
        EXPECT_EQ(no->text(), QStringLiteral("Hayır"));
        EXPECT_TRUE(yes->isDefault());

        dialog.show();
        switch (c.how) {
        case Close::Evet: QTest::mouseClick(yes, Qt::LeftButton); break;
        case Close::Hayir: QTest::mouseClick(no, Qt::LeftButton); break;
        case Close::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
        case Close::Enter: QTest::keyClick(&dialog, Qt::Key_Return); break;
        case Close::Window: dialog.close(); break;
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.answeredYes(), c.yes) << static_cast<int>(c.how);
    }
}

// The program's Dialogs opens the real windows: answer them from inside their
// modal loop.
void clickInActiveModal(const char* button)
{
    // With zero delay the callback runs once events are processed, which happens inside the modal
    // loop the next call starts; a failed ASSERT there only leaves the callback.
    QTimer::singleShot(0, [button] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        auto* target = modal->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(target, nullptr) << button;
        target->click();
    });
}

TEST(QtDialogs, ShowsTheRealWindows)
{
    shell::QtDialogs dialogs;

    clickInActiveModal("btnEvet");
    EXPECT_TRUE(dialogs.confirm(QStringLiteral("Devam edilsin mi?")));
    clickInActiveModal("btnHayir");
    EXPECT_FALSE(dialogs.confirm(QStringLiteral("Devam edilsin mi?")));

    QString shown;
    // Reads the text from the open TfrmUyari before closing it, because message returns only after
    // btnTamam is clicked.
    QTimer::singleShot(0, [&shown] {
        auto* modal = qobject_cast<shell::TfrmUyari*>(QApplication::activeModalWidget());
        ASSERT_NE(modal, nullptr);
        shown = modal->text();
        modal->findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
    });
    dialogs.message(QStringLiteral("Kayıt tamamlandı."), MessageKind::Positive);
    EXPECT_EQ(shown, QStringLiteral("Kayıt tamamlandı."));
}

}  // namespace

namespace {

TEST(QtDialogs, SavePromptAddsTheSuggestedExtensionBeforeItAsksAboutOverwriting)
{
    struct Case {
        const char* suggested;
        const char* suffix;
    };
    // A suggested name with an extension gives that extension as the default suffix; an empty name
    // gives none.
    for (const Case& c : {Case{"Hata.html", "html"}, Case{"", ""}}) {
        SCOPED_TRACE(c.suggested);
        QFileDialog dialog;
        shell::QtDialogs::setUpSaveDialog(dialog, QString::fromLatin1(c.suggested));
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        // Overwrite confirmation stays on, and the default suffix makes the confirmed name already
        // carry its extension.
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog.defaultSuffix(), QString::fromLatin1(c.suffix));
    }
}

}  // namespace
