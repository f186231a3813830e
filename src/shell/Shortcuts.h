#pragma once

#include <QKeyCombination>
#include <QStringList>
#include <QStringView>

#include <span>

class QWidget;

namespace shell {

// The main window's shortcut keys. The shortcut-key list shows this table and
// the main window registers its actions from it, so the two cannot disagree.
struct ShortcutEntry {
    QKeyCombination key;        // the key as the list shows it
    QKeyCombination alternate;  // a second key of the same action, or none
    QStringView caption;        // what the key does, as the list shows it
    const char* action;         // the main window's action that carries the key;
                                // nullptr when another control handles it
    bool salesmanOnly;          // listed only for salesmen
};

std::span<const ShortcutEntry> mainWindowShortcuts();

// The key as the list writes it: "Ctrl + F", "F3", "Enter".
QString shortcutKeyText(const ShortcutEntry& entry);
// One list line: "Ctrl + F : Hızlı Arama".
QString shortcutLine(const ShortcutEntry& entry);

// Gives every action of the table, found by its object name among the main
// window's children, its keys. Answers the names of the actions not found.
QStringList registerShortcuts(QWidget& mainWindow);

}  // namespace shell
