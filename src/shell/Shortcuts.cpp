#include "shell/Shortcuts.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace shell {
namespace {

constexpr QKeyCombination kNone{};

const ShortcutEntry kShortcuts[] = {
    // Enter starts the search from the search panel's boxes.
    {QKeyCombination(Qt::Key_Enter), kNone, u"Bul", nullptr, false},
    {QKeyCombination(Qt::Key_F3), kNone, u"Temizle", "actTemizle", false},
    {QKeyCombination(Qt::Key_F12), kNone, u"İskonto Ekranı", "ackIskonto", false},
    {Qt::CTRL | Qt::Key_F, kNone, u"Hızlı Arama", "ackHizliArama", false},
    {Qt::CTRL | Qt::Key_S, kNone, u"Sepet", "ackSepet", false},
    {Qt::CTRL | Qt::Key_R, kNone, u"Resim", "ackResim", false},
    {Qt::CTRL | Qt::Key_H, kNone, u"Hesap Makinası", "ackCalculator", false},
    // Ctrl+D belongs to the result grid's menu item that shows the equivalents.
    {Qt::CTRL | Qt::Key_D, kNone, u"Muadil Stoklar", nullptr, false},
    {QKeyCombination(Qt::Key_F11), kNone, u"Banner Ekranı", "actFooter", false},
    {Qt::CTRL | Qt::Key_M, kNone, u"Plasiyer Açık Sepet Rehberi", "ackSepetSecim", true},
    {Qt::CTRL | Qt::Key_N, kNone, u"Tüm Plasiyer Açık Sepet Rehberi", "ackTumSepetSecim", true},
    {Qt::CTRL | Qt::Key_B, kNone, u"Müşteri Açık Sepet Rehberi", "ackMusteriSepetSecim", true},
    // The list shows Ctrl+1 and the action's own key is Ctrl+F1: both open the
    // customer lookup, so the list is true whichever key a user learnt.
    {Qt::CTRL | Qt::Key_1, Qt::CTRL | Qt::Key_F1, u"Müşteri Değiştirme Rehberi", "ackCariSecim", true},
    {Qt::CTRL | Qt::Key_X, kNone, u"Müşteri Bilgileri", "actMusteriBilgileri", true},
};

}  // namespace

std::span<const ShortcutEntry> mainWindowShortcuts()
{
    return kShortcuts;
}

QString shortcutKeyText(const ShortcutEntry& entry)
{
    QString text = QKeySequence(entry.key).toString(QKeySequence::PortableText);
    text.replace(u'+', QStringLiteral(" + "));
    return text;
}

QString shortcutLine(const ShortcutEntry& entry)
{
    return shortcutKeyText(entry) + QStringLiteral(" : ") + entry.caption.toString();
}

QStringList registerShortcuts(QWidget& mainWindow)
{
    QStringList missing;
    for (const ShortcutEntry& entry : kShortcuts) {
        if (!entry.action)
            continue;
        const QString name = QLatin1String(entry.action);
        auto* action = mainWindow.findChild<QAction*>(name);
        if (!action) {
            missing << name;
            continue;
        }
        QList<QKeySequence> keys{QKeySequence(entry.key)};
        if (entry.alternate != kNone)
            keys << QKeySequence(entry.alternate);
        action->setShortcuts(keys);
    }
    return missing;
}

}  // namespace shell
