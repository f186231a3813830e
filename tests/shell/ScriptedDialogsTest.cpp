/*
 * Checks the ScriptedDialogs test double. Answers queued up front are handed out in order, and
 * every question is recorded for later assertions. exec runs a scripted handler in place of a
 * modal loop. A question with no answer, or an answer never used, is reported as a non-fatal test
 * failure.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>

using shell::MessageKind;

namespace {

TEST(ScriptedDialogs, RecordsAndAnswersInOrder)
{
    ScriptedDialogs dialogs;
    // Answers chain; the first confirm gets true, the second false, and the save prompt gets the
    // file name.
    dialogs.answerConfirm(true).answerConfirm(false).answerSaveFile(QStringLiteral("/tmp/a.xlsx"));

    // A message needs no answer and is only recorded with its kind.
    dialogs.message(QStringLiteral("bir"), MessageKind::Attention);
    EXPECT_TRUE(dialogs.confirm(QStringLiteral("ilk")));
    EXPECT_FALSE(dialogs.confirm(QStringLiteral("ikinci")));
    EXPECT_EQ(dialogs.saveFileName(QStringLiteral("Kaydet"), QStringLiteral("Excel (*.xlsx)"), QString()),
              QStringLiteral("/tmp/a.xlsx"));

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].kind, MessageKind::Attention);
    EXPECT_EQ(dialogs.confirmations(), (QStringList{QStringLiteral("ilk"), QStringLiteral("ikinci")}));
    ASSERT_EQ(dialogs.filePrompts().size(), 1u);
    EXPECT_TRUE(dialogs.filePrompts()[0].save);
    EXPECT_EQ(dialogs.filePrompts()[0].filter, QStringLiteral("Excel (*.xlsx)"));
}

TEST(ScriptedDialogs, ExecRunsTheScriptedHandlerWithoutAModalLoop)
{
    ScriptedDialogs dialogs;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("frmDeneme"));
    auto* edit = new QLineEdit(&dialog);
    dialogs.answerExec([edit](QDialog&) {
        edit->setText(QStringLiteral("yazıldı"));
        return int(QDialog::Accepted);
    });
    // The handler's return value becomes both exec's result and the dialog's result, the dialog is
    // not left visible, and its object name is recorded.
    EXPECT_EQ(dialogs.exec(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), QStringLiteral("yazıldı"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("frmDeneme")});
}

TEST(ScriptedDialogs, UnscriptedQuestionsFailTheTest)
{
    // Each unanswered question returns a default (false, an empty name, Rejected) and raises a
    // failure whose text names the kind of question.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            EXPECT_FALSE(dialogs.confirm(QStringLiteral("Silinsin mi?")));
        },
        "confirmation asked with no scripted answer: Silinsin mi?");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            EXPECT_TRUE(dialogs.saveFileName(QStringLiteral("Kaydet"), QString(), QString()).isEmpty());
        },
        "save prompt with no scripted answer");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            QDialog dialog;
            EXPECT_EQ(dialogs.exec(dialog), QDialog::Rejected);
        },
        "modal window with no scripted answer");
}

TEST(ScriptedDialogs, UnusedAnswersFailTheTest)
{
    // The failure comes when dialogs goes out of scope with an answer still queued;
    // allowUnusedAnswers lifts that check.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.answerConfirm(true);
        },
        "never asked for: 1 confirmation(s)");
    ScriptedDialogs tolerant;
    tolerant.answerConfirm(true);
    tolerant.allowUnusedAnswers();
}

}  // namespace
