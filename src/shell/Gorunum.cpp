/*
 * Turns the settings object's colour numbers into Qt colours and builds the main window's style
 * sheet from them. Each FP_ colour field becomes a CSS hex colour or a top-to-bottom gradient
 * between two of them. These are placed into rules picked by widget class, state or object name.
 */
#include "shell/Gorunum.h"

#include "shell/Properties.h"

namespace shell {

QColor colourOf(int number)
{
    // Going through quint32 keeps the shifts unsigned for negative numbers, and the top byte is
    // dropped. Example: 0x00336699 gives red 0x99, green 0x66 and blue 0x33, so css() yields
    // "#996633".
    const auto n = quint32(number);
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

namespace {

QString css(int number)
{
    return colourOf(number).name();
}

QString verticalGradient(int start, int stop)
{
    // x stays at 0 while y runs from 0 to 1, so the start colour lies at the top edge and the stop
    // colour at the bottom.
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)").arg(css(start), css(stop));
}

}  // namespace

QString mainWindowStyleSheet(const TProperties& p)
{
    const QString toolbar = verticalGradient(p.FP_TopBarColorStart, p.FP_TopBarColorStop);
    const QString nameBar = verticalGradient(p.FP_NameBarColorStar, p.FP_NameBarColorStop);
    QString s;
    s += QStringLiteral("QTabWidget#pgcWorkArea::pane { border: none; }\n");
    s += QStringLiteral("QToolBar { background: %1; border: none; spacing: 1px; padding: 2px; }\n").arg(toolbar);
    // Toolbars nested in a toolbar drop the gradient, so it is painted only once, by the outer
    // bar.
    s += QStringLiteral("QToolBar QToolBar { background: transparent; padding: 0px; }\n");
    s += QStringLiteral("QToolBar QToolButton { color: %1; background: transparent; border: 1px solid transparent;"
                        " border-radius: 4px; padding: 2px 3px; }\n")
             .arg(css(p.FP_TopBarTextColor));
    s += QStringLiteral("QToolBar QToolButton:hover { background: rgba(255, 255, 255, 110); border-color: rgba(0, 0, 0, 60); }\n");
    s += QStringLiteral("QToolBar QToolButton:checked, QToolBar QToolButton:pressed {"
                        " background: rgba(255, 255, 255, 190); border-color: rgba(0, 0, 0, 110); }\n");
    s += QStringLiteral("QToolBar QToolButton:disabled { color: rgba(0, 0, 0, 90); }\n");
    s += QStringLiteral("QLabel#pnlMusteriAdi, QLabel#lblTemsilciAdi { background: %1; color: %2; font-weight: bold;"
                        " padding: 3px 8px; }\n")
             .arg(nameBar, css(p.FP_NameBarTextColor));
    s += QStringLiteral("QAbstractItemView { background: %1; alternate-background-color: %2;"
                        " selection-background-color: %3; selection-color: %4; }\n")
             .arg(css(p.FP_GridFirstColor), css(p.FP_GridNextColor), css(p.FP_GridActiveColor),
                  css(p.FP_GridActiveTextColor));
    // Turns row alternation on for tables so that the alternate-background-color above takes
    // effect.
    s += QStringLiteral("QTableView { qproperty-alternatingRowColors: true; }\n");
    s += QStringLiteral("QHeaderView::section { color: %1; }\n").arg(css(p.FP_HeaderTextColor));
    s += QStringLiteral("QLineEdit:focus, QComboBox:focus, QSpinBox:focus, QDoubleSpinBox:focus, QDateEdit:focus,"
                        " QPlainTextEdit:focus, QTextEdit:focus { background: %1; }\n")
             .arg(css(p.FP_ComponentsFocusColor));
    return s;
}

}  // namespace shell
