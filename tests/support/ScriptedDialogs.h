#pragma once

#include "shell/Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

// The tests' Dialogs: records everything shown and answers from a script. It
// never opens a window. A confirmation, file prompt or modal window that
// arrives with no scripted answer fails the running test; so does a scripted
// answer left unused when the object is destroyed.
class ScriptedDialogs : public shell::Dialogs {
public:
    struct Message {
        QString text;
        shell::MessageKind kind;
    };
    struct FilePrompt {
        bool save = false;
        QString caption;
        QString filter;
        QString suggestedName;
    };
    using ExecHandler = std::function<int(QDialog&)>;

    ScriptedDialogs() = default;
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Script.
    ScriptedDialogs& answerConfirm(bool yes);
    // An empty name answers like a cancelled prompt.
    ScriptedDialogs& answerSaveFile(const QString& fileName);
    ScriptedDialogs& answerOpenFile(const QString& fileName);
    // The handler may work the dialog's controls; its return value is the
    // dialog's result.
    ScriptedDialogs& answerExec(ExecHandler handler);
    ScriptedDialogs& answerExec(int result);
    // Lets leftover answers pass silently (tests that script more than a path needs).
    void allowUnusedAnswers() { m_allowUnused = true; }

    // Record.
    const std::vector<Message>& messages() const { return m_messages; }
    QStringList messageTexts() const;
    const QStringList& confirmations() const { return m_confirmations; }
    const std::vector<FilePrompt>& filePrompts() const { return m_filePrompts; }
    // Object names of the dialogs passed to exec.
    const QStringList& executed() const { return m_executed; }
    void clearRecord();

    // Dialogs.
    void message(const QString& text, shell::MessageKind kind) override;
    bool confirm(const QString& text) override;
    QString saveFileName(const QString& caption, const QString& filter, const QString& suggestedName) override;
    QString openFileName(const QString& caption, const QString& filter) override;
    int exec(QDialog& dialog) override;

private:
    std::vector<Message> m_messages;
    QStringList m_confirmations;
    std::vector<FilePrompt> m_filePrompts;
    QStringList m_executed;

    std::deque<bool> m_confirmAnswers;
    std::deque<QString> m_saveAnswers;
    std::deque<QString> m_openAnswers;
    std::deque<ExecHandler> m_execAnswers;
    bool m_allowUnused = false;
};
