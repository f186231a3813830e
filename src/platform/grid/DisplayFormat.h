#pragma once

#include <QString>
#include <QVariant>

namespace grid {

// Number display formats of the grids, written the way the screens give them:
//
//   ",0.00;-,0.00"        1.234,50 / -1.234,50
//   ",0.00 TL;-,0.00 TL"  1.234,50 TL
//   ",0.;-,0."            1.235 (no decimals)
//   "###,##0.00"          1.234,50
//   "##.0000"             38,1234
//
// Sections are separated by ';': positive, negative, zero. A missing negative
// section writes the positive one after a '-'; a missing zero section uses
// the positive one. A ',' anywhere in the digit pattern turns on thousands
// grouping; the count of '0' and '#' after the '.' gives the decimals ('0'
// always written, '#' only when not zero). Any other character is copied as
// it stands; text in quotes ('...' or "...") is copied without the quotes,
// pattern characters included. Output uses Turkish separators: '.' groups,
// ',' decimals. The integer part always has at least one digit, so 0,5 never
// shows as ",5".
QString formatNumber(double value, const QString& format);

// A cell value in a display format: numbers (and text that reads as a
// number) through formatNumber, anything else as its text. An empty format
// gives the value's plain text; a null value gives empty text.
QString formatValue(const QVariant& value, const QString& format);

// The shortest general form of a number (at most 15 significant digits),
// Turkish decimal comma, no grouping: 12, 2,5, 0,125.
QString generalNumber(double value);

// A value as a data field shows it by default: numbers in general form,
// dates as 31.12.2026 (with the time when it is not midnight), text as it
// stands. Text holding an ISO date ("2026-03-01 00:00:00") counts as a date.
QString fieldDisplayText(const QVariant& value);

// Reads a value as a number: numeric types, and text in either decimal
// notation ("12.5", "12,5"). Answers false for anything else.
bool readNumber(const QVariant& value, double* out);

}  // namespace grid
