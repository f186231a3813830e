/*
 * Backs the ScriptedDialogs fake. Each call from the code under test is first logged to the record
 * and then answered from the front of its own queue of scripted answers, in the order they were
 * scripted. A call with an empty queue fails the test and gets a refusing answer. The destructor
 * fails the test if any scripted answers are still queued, unless the test allowed this.
 */
#include "support/ScriptedDialogs.h"

#include <QDialog>

#include <gtest/gtest.h>

ScriptedDialogs::~ScriptedDialogs()
{
    // Tests that call allowUnusedAnswers skip the leftover check completely.
    if (m_allowUnused)
        return;
    // Queued answers are removed when used, so whatever is still in the four queues was never
    // asked for.
    const size_t unused = m_confirmAnswers.size() + m_saveAnswers.size() + m_openAnswers.size() + m_execAnswers.size();
    if (unused > 0) {
        ADD_FAILURE() << "scripted dialog answers never asked for: " << m_confirmAnswers.size()
                      << " confirmation(s), " << m_saveAnswers.size() << " save prompt(s), "
                      << m_openAnswers.size() << " open prompt(s), " << m_execAnswers.size() << " window(s)";
    }
}

ScriptedDialogs& ScriptedDialogs::answerConfirm(bool yes)
{
    m_confirmAnswers.push_back(yes);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerSaveFile(const QString& fileName)
{
    m_saveAnswers.push_back(fileName);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerOpenFile(const QString& fileName)
{
    m_openAnswers.push_back(fileName);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerExec(ExecHandler handler)
{
    m_execAnswers.push_back(std::move(handler));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerExec(int result)
{
    // A fixed result is wrapped as a handler that ignores the dialog, so both overloads share one
    // queue.
    return answerExec([result](QDialog&) { return result; });
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const Message& m : m_messages)
        texts << m.text;
    return texts;
}

// Only the record is cleared; scripted answers still queued stay in place and are still checked by
// the destructor.
void ScriptedDialogs::clearRecord()
{
    m_messages.clear();
    m_confirmations.clear();
    m_filePrompts.clear();
    m_executed.clear();
}

void ScriptedDialogs::message(const QString& text, shell::MessageKind kind)
{
    m_messages.push_back({text, kind});
}

bool ScriptedDialogs::confirm(const QString& text)
{
    // The question is logged before the answer check, so even an unanswered confirmation shows up
    // in confirmations().
    m_confirmations << text;
    if (m_confirmAnswers.empty()) {
        ADD_FAILURE() << "confirmation asked with no scripted answer: " << text.toStdString();
        // With no answer the caller gets "no", as if the user had refused.
        return false;
    }
    const bool yes = m_confirmAnswers.front();
    m_confirmAnswers.pop_front();
    return yes;
}

QString ScriptedDialogs::saveFileName(const QString& caption, const QString& filter, const QString& suggestedName)
{
    // The prompt is recorded whether or not an answer is queued; open prompts below store an empty
    // suggested name.
    m_filePrompts.push_back({true, caption, filter, suggestedName});
    if (m_saveAnswers.empty()) {
        ADD_FAILURE() << "save prompt with no scripted answer: " << caption.toStdString();
        // An empty name is returned, which callers take as a cancelled prompt.
        return {};
    }
    QString answer = m_saveAnswers.front();
    m_saveAnswers.pop_front();
    return answer;
}

QString ScriptedDialogs::openFileName(const QString& caption, const QString& filter)
{
    m_filePrompts.push_back({false, caption, filter, {}});
    if (m_openAnswers.empty()) {
        ADD_FAILURE() << "open prompt with no scripted answer: " << caption.toStdString();
        return {};
    }
    QString answer = m_openAnswers.front();
    m_openAnswers.pop_front();
    return answer;
}

int ScriptedDialogs::exec(QDialog& dialog)
{
    // The dialog's object name is logged before the answer check, so tests can see which windows
    // were asked for even without an answer.
    m_executed << dialog.objectName();
    if (m_execAnswers.empty()) {
        ADD_FAILURE() << "modal window with no scripted answer: " << dialog.objectName().toStdString();
        return QDialog::Rejected;
    }
    // The handler is moved out and popped before it runs, so a handler that opens another modal
    // window takes the next queued answer rather than itself.
    ExecHandler handler = std::move(m_execAnswers.front());
    m_execAnswers.pop_front();
    const int result = handler(dialog);
    // The result is also stored on the dialog, so code that reads dialog.result() after exec sees
    // the scripted value.
    dialog.setResult(result);
    return result;
}
