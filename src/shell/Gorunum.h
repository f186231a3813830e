#pragma once

#include <QColor>
#include <QString>

namespace shell {

class TProperties;

// A colour number of the settings object (0x00BBGGRR: red in the low byte).
QColor colourOf(int number);

// The main window's look from the FP_ colour fields: toolbars, the
// customer-name bar, grid rows, header and selection, and focused editors.
// Cost-column and campaign-row colours are per cell and belong to the grids'
// own painting; the window and text colours go into the palette.
QString mainWindowStyleSheet(const TProperties& properties);

}  // namespace shell
