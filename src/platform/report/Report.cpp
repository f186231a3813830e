/*
 * Turns a banded report definition into laid-out pages and renders them. DataSet holds rows with
 * case-insensitive column names and aliases. Report keeps named data sets and variables, and
 * layout() first flows the title, page header, column header, data and summary bands onto pages;
 * once the page count is known, it expands the bracketed placeholders into text. The resulting
 * Layout, in points, is painted by paint() onto a paged device, by pageImage() onto a bitmap, by
 * writePdf() into a file, and by preview() in a print preview dialog with a PDF save action.
 */
#include "platform/report/Report.h"

#include "platform/db/RowSet.h"
#include "platform/grid/DisplayFormat.h"

#include <QAction>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QToolBar>

#include <algorithm>

namespace report {

// ------------------------------------------------------------------ data set

DataSet DataSet::fromRowSet(const db::RowSet& rows)
{
    DataSet d;
    d.m_columns = rows.columns();
    d.m_rows.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) d.m_rows.append(rows.row(r));
    return d;
}

DataSet DataSet::fromMaps(const QList<QVariantMap>& rows)
{
    DataSet d;
    // Columns take the order in which keys first appear across all maps. Example: {a:1, b:2} and
    // {b:3, c:4} give columns a, b, c and the rows [1, 2, null] and [null, 3, 4]. Keys that differ
    // only in case share one column, because column() ignores case.
    for (const QVariantMap& m : rows)
        for (auto it = m.begin(); it != m.end(); ++it)
            if (d.column(it.key()) < 0) d.m_columns.append(it.key());
    for (const QVariantMap& m : rows) {
        QVector<QVariant> row(d.m_columns.size());
        for (auto it = m.begin(); it != m.end(); ++it) row[d.column(it.key())] = it.value();
        d.m_rows.append(row);
    }
    return d;
}

DataSet& DataSet::alias(const QString& alias, const QString& column)
{
    // The alias key is stored in lower case; its target name is matched case-insensitively when it
    // is looked up.
    m_aliases.insert(alias.toLower(), column);
    return *this;
}

int DataSet::column(const QString& field) const
{
    // Real column names are tried before aliases, so an alias never hides an existing column.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    const auto a = m_aliases.constFind(field.toLower());
    if (a != m_aliases.constEnd()) {
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].compare(*a, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QVariant DataSet::value(int row, const QString& field, bool* found) const
{
    const int c = column(field);
    // found reports only whether the field exists; a row out of range still gives found true and
    // an invalid value.
    if (found) *found = c >= 0;
    if (c < 0 || row < 0 || row >= m_rows.size()) return {};
    return m_rows[row].value(c);
}

// ------------------------------------------------------------------ elements

Element Element::label(const QRectF& rect, const QString& text, Qt::Alignment align, double pointSize, bool bold)
{
    Element e;
    e.rect = rect;
    e.text = text;
    e.align = align;
    e.pointSize = pointSize;
    e.bold = bold;
    return e;
}

Element Element::number(const QRectF& rect, const QString& text, const QString& format, double pointSize, bool bold)
{
    // A right-aligned, vertically centred label that also carries a display format for the values
    // put into it.
    Element e = label(rect, text, Qt::AlignRight | Qt::AlignVCenter, pointSize, bold);
    e.format = format;
    return e;
}

Element Element::image(const QRectF& rect, const QImage& picture)
{
    Element e;
    e.kind = Kind::Picture;
    e.rect = rect;
    e.picture = picture;
    return e;
}

Element Element::line(const QRectF& rect)
{
    Element e;
    e.kind = Kind::Line;
    e.rect = rect;
    return e;
}

QStringList Page::textList() const
{
    QStringList out;
    for (const PlacedText& t : texts) out << t.text;
    return out;
}

double Page::topOf(const QString& text) const
{
    // Gives the first text equal to the one asked for, and -1 when none matches.
    for (const PlacedText& t : texts)
        if (t.text == text) return t.rect.top();
    return -1;
}

// ------------------------------------------------------------------ report

namespace {

// Example: 10 mm is about 28.35 points.
constexpr double kPointsPerMm = 72.0 / 25.4;

// Only these types count as numbers; lookup uses this to decide whether a variable gets the
// element's format.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Where a band went: the band, its top on the page and the data row it shows.
struct Placement {
    const BandDef* band;
    double y;
    int row;
};

}  // namespace

Report::Report() : m_pageSize(QPageSize::A4), m_margins(10, 10, 10, 10) {}

void Report::setPage(const QPageSize& size, const QMarginsF& marginsMm)
{
    m_pageSize = size;
    m_margins = marginsMm;
}

QSizeF Report::contentSize() const
{
    // Example: A4 with 10 mm margins leaves 190 × 277 mm, about 538.6 × 785.2 points.
    const QSizeF mm = m_pageSize.size(QPageSize::Millimeter);
    return QSizeF((mm.width() - m_margins.left() - m_margins.right()) * kPointsPerMm,
                  (mm.height() - m_margins.top() - m_margins.bottom()) * kPointsPerMm);
}

void Report::setDataSet(const QString& name, const DataSet& rows) { m_sets.insert(name.toLower(), rows); }

void Report::setVariable(const QString& name, const QVariant& value) { m_variables.insert(name.toLower(), value); }

Layout Report::layout() const
{
    const QSizeF content = contentSize();
    // The page footer's height is reserved at the bottom of every page, and body bands must end
    // above it.
    const double bottom = content.height() - std::max(0.0, pageFooter.height);
    const DataSet* rows = nullptr;
    // Rows come from the set named for the data band. With no matching set, or an empty data band,
    // no rows are laid out.
    if (!m_dataBandSet.isEmpty() && !dataBand.isEmpty()) {
        const auto it = m_sets.constFind(m_dataBandSet.toLower());
        if (it != m_sets.constEnd()) rows = &*it;
    }

    QVector<QVector<Placement>> pages;
    double y = 0;
    bool body = false;           // a row or the summary is on the current page
    bool columnHeaderHere = false;
    auto place = [&](const BandDef& b, int row = -1) {
        // Empty bands take neither a place nor any height.
        if (b.isEmpty()) return;
        pages.back().append({&b, y, row});
        y += b.height;
    };
    auto startPage = [&] {
        pages.append(QVector<Placement>());
        y = 0;
        body = false;
        columnHeaderHere = false;
        // The title band appears only on the first page; the page header appears on every page.
        if (pages.size() == 1) place(titleBand);
        place(pageHeader);
    };
    // The small tolerance keeps a band that ends exactly at the limit from being pushed to the
    // next page by rounding.
    auto fits = [&](double h) { return y + h <= bottom + 1e-6; };

    startPage();
    const int rowCount = rows ? rows->rowCount() : 0;
    for (int r = 0; r < rowCount; ++r) {
        // The column header counts toward the space needed until it is placed on this page, so a
        // row never lands on a page without it. Example: bottom 700, y 690 with rows already on
        // the page, data band 20: 710 does not fit, so a new page starts. After a 20-point page
        // header, the 15-point column header goes at 20 and the row at 35.
        double need = dataBand.height + (columnHeaderHere ? 0 : std::max(0.0, columnHeader.height));
        // A row never splits: it goes whole to the next page. A row taller
        // than an empty page is still placed there, clipped, rather than
        // asking for pages without end.
        if (!fits(need) && body) {
            startPage();
            need = dataBand.height + std::max(0.0, columnHeader.height);
        }
        if (!columnHeaderHere) {
            place(columnHeader);
            columnHeaderHere = true;
        }
        place(dataBand, r);
        body = true;
    }
    // An empty data set still prints its column header once.
    if (rowCount == 0 && rows && !columnHeaderHere) place(columnHeader);
    if (!summary.isEmpty()) {
        // The summary moves to a new page only when it does not fit and the page already holds
        // rows or a column header. On a page holding only the title and header it is placed
        // anyway, even past the footer.
        if (!fits(summary.height) && (body || columnHeaderHere)) startPage();
        place(summary);
    }

    // Second pass: with the page count known, the texts are filled in.
    const int total = int(pages.size());
    Layout out;
    out.pageSize = m_pageSize;
    out.marginsMm = m_margins;
    // Resolves one placeholder name in a fixed order: Page# and TotalPages#, then a field of the
    // data band's current row, then "set.field", then a variable. Returning false leaves the
    // bracketed text as written. Names match regardless of case.
    auto lookup = [&](const QString& name, int page, int row, const Element& e, QString* text) {
        const QString key = name.toLower();
        if (key == u"page#") {
            *text = QString::number(page + 1);
            return true;
        }
        if (key == u"totalpages#") {
            *text = QString::number(total);
            return true;
        }
        auto show = [&](const QVariant& v, bool field) {
            // A format applies to any field value and to a numeric variable. A text variable is
            // shown as it is; everything else goes through the grid's display text.
            if (!e.format.isEmpty() && (isNumber(v) || field)) return grid::formatValue(v, e.format);
            if (!field && v.typeId() == QMetaType::QString) return v.toString();
            return grid::fieldDisplayText(v);
        };
        bool found = false;
        if (row >= 0 && rows) {
            const QVariant v = rows->value(row, name, &found);
            if (found) {
                *text = show(v, true);
                return true;
            }
        }
        const int dot = name.indexOf(u'.');
        if (dot > 0) {
            const QString set = name.left(dot).toLower();
            const auto it = m_sets.constFind(set);
            if (it != m_sets.constEnd()) {
                // A dotted name on the data band's own set follows the current row; any other set,
                // or a band with no row, reads that set's first row.
                const int at = (row >= 0 && &*it == rows) ? row : 0;
                const QVariant v = it->value(at, name.mid(dot + 1), &found);
                if (found) {
                    *text = show(v, true);
                    return true;
                }
            }
        }
        const auto var = m_variables.constFind(key);
        if (var != m_variables.constEnd()) {
            *text = show(*var, false);
            return true;
        }
        return false;
    };
    auto expand = [&](const Element& e, int page, int row) {
        QString text;
        const QString& s = e.text;
        int i = 0;
        while (i < s.size()) {
            // Example: "Sayfa [Page#] / [TotalPages#]" on the second of three pages gives "Sayfa 2
            // / 3". An unknown name, or a "[" with no closing "]", stays as written.
            const int open = s.indexOf(u'[', i);
            if (open < 0) {
                text += s.mid(i);
                break;
            }
            const int close = s.indexOf(u']', open + 1);
            if (close < 0) {
                text += s.mid(i);
                break;
            }
            text += s.mid(i, open - i);
            QString value;
            if (lookup(s.mid(open + 1, close - open - 1), page, row, e, &value))
                text += value;
            else
                text += s.mid(open, close - open + 1);
            i = close + 1;
        }
        return text;
    };

    for (int p = 0; p < total; ++p) {
        Page page;
        QVector<Placement> list = pages[p];
        // The footer is added to each page at the reserved bottom, with no data row, so only page
        // numbers, dotted set fields and variables resolve in it.
        if (!pageFooter.isEmpty()) list.append({&pageFooter, bottom, -1});
        for (const Placement& pl : list) {
            for (const Element& e : pl.band->elements) {
                // Element rectangles are relative to their band; the band's top moves them onto
                // the page.
                const QRectF r = e.rect.translated(0, pl.y);
                switch (e.kind) {
                case Element::Kind::Text:
                    page.texts.append({r, expand(e, p, pl.row), e.align, e.pointSize, e.bold});
                    break;
                case Element::Kind::Picture:
                    page.pictures.append({r, e.picture});
                    break;
                case Element::Kind::Line:
                    // A line runs along the top edge of its rectangle; the rectangle's height is
                    // not used.
                    page.lines.append(QLineF(r.topLeft(), r.topRight()));
                    break;
                }
            }
        }
        out.pages.append(page);
    }
    return out;
}

// ------------------------------------------------------------------ painting

namespace {

QFont fontFor(const PlacedText& t)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // The style hint lets a system without this font fall back to some sans-serif face.
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(t.pointSize);
    f.setBold(t.bold);
    return f;
}

// Paints one page; `k` is device pixels per point.
void paintPage(QPainter& p, const Page& page, double k)
{
    // Converts a rectangle from points to device pixels; at 300 dpi, k is about 4.17.
    auto dev = [k](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
    p.setPen(QPen(Qt::black, 0.6 * k));
    for (const QLineF& l : page.lines) p.drawLine(QLineF(l.p1() * k, l.p2() * k));
    for (const PlacedPicture& pic : page.pictures) {
        if (pic.picture.isNull()) continue;
        const QRectF box = dev(pic.rect);
        // The picture is scaled to fit the box with its aspect ratio kept, and drawn from the
        // box's top-left corner rather than centred.
        QSizeF s = QSizeF(pic.picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(box.topLeft(), s), pic.picture);
    }
    for (const PlacedText& t : page.texts) {
        if (t.text.isEmpty()) continue;
        p.setFont(fontFor(t));
        const QRectF r = dev(t.rect);
        const QFontMetricsF fm(p.font(), p.device());
        // Text longer than its box is cut with an ellipsis, measured with the device's own font
        // metrics, so it does not spill into neighbouring elements.
        p.drawText(r, int(t.align), fm.elidedText(t.text, Qt::ElideRight, r.width()));
    }
}

QPageLayout pageLayoutOf(const Layout& layout)
{
    return QPageLayout(layout.pageSize, QPageLayout::Portrait, layout.marginsMm, QPageLayout::Millimeter);
}

}  // namespace

void paint(const Layout& layout, QPagedPaintDevice& device)
{
    // The device takes the layout's page size and margins, in portrait, before painting begins.
    device.setPageLayout(pageLayoutOf(layout));
    QPainter p;
    if (!p.begin(&device)) throw Error(QStringLiteral("Baskı başlatılamadı"));
    // The layout is in points, 72 per inch, so this factor turns them into device pixels.
    const double k = device.logicalDpiY() / 72.0;
    for (int i = 0; i < layout.pages.size(); ++i) {
        // A new page is started before every page but the first. On failure the painter is ended
        // before the throw.
        if (i > 0 && !device.newPage()) {
            p.end();
            throw Error(QStringLiteral("Baskı başlatılamadı"));
        }
        paintPage(p, layout.pages[i], k);
    }
    if (!p.end()) throw Error(QStringLiteral("Baskı tamamlanamadı"));
}

QImage pageImage(const Layout& layout, int page, int dpi)
{
    // The image covers the whole page, margins included, so the content is shifted in by the
    // margins further down.
    const QSize px = layout.pageSize.sizePixels(dpi);
    QImage img(px, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Example: 300 dpi gives 11811 dots per metre, so the image carries its resolution with it.
    const int dpm = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // A page number out of range gives a blank white page instead of an error.
    if (page < 0 || page >= layout.pages.size()) return img;
    QPainter p(&img);
    const double k = dpi / 72.0;
    p.translate(layout.marginsMm.left() * kPointsPerMm * k, layout.marginsMm.top() * kPointsPerMm * k);
    paintPage(p, layout.pages[page], k);
    return img;
}

namespace {

QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

// The document's metadata packet: its title and author (dc:creator), which
// the PDF's information dictionary as Qt writes it cannot carry.
QByteArray xmpMetadata(const QString& title, const QString& author)
{
    // Title and author are escaped before insertion, so markup characters in them cannot break the
    // packet.
    const QString xmp =
        QStringLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                       "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                       "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                       "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
                       "xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                       "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
                       "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
                       "<xmp:CreatorTool>Bayi</xmp:CreatorTool>\n"
                       "</rdf:Description>\n"
                       "</rdf:RDF>\n"
                       "</x:xmpmeta>\n"
                       "<?xpacket end='w'?>")
            .arg(xmlEscaped(title), xmlEscaped(author));
    return xmp.toUtf8();
}

}  // namespace

void writePdf(const Report& report, const QString& path)
{
    const Layout layout = report.layout();
    const QString failed = QStringLiteral("PDF dosyası yazılamadı: %1").arg(path);
    // The file takes its name only once it is complete: a failure half way
    // leaves no file (and an earlier one untouched).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw Error(failed);
    {
        // The writer lives in its own scope, so it is gone before commit() moves the file into
        // place.
        QPdfWriter w(&file);
        w.setResolution(300);
        w.setTitle(report.title());
        w.setCreator(QStringLiteral("Bayi"));
        // The metadata packet is written only when there is an author; a title alone goes through
        // setTitle.
        if (!report.author().isEmpty())
            w.setDocumentXmpMetadata(xmpMetadata(report.title(), report.author()));
        try {
            paint(layout, w);
        } catch (const Error&) {
            // cancelWriting discards the partial output. The error is re-raised with the file's
            // path instead of the painting message.
            file.cancelWriting();
            throw Error(failed);
        }
    }
    if (!file.commit()) throw Error(failed);
}

int preview(const Report& report, const QString& objectName, const PreviewHooks& hooks)
{
    // The layout is computed once, and the dialog repaints from it whenever it asks. The lambdas
    // hold references, which stay valid because the dialog runs before this function returns.
    const Layout layout = report.layout();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayoutOf(layout));
    printer.setDocName(report.title());
    QPrintPreviewDialog window(&printer);
    window.setObjectName(objectName);
    window.setWindowTitle(report.title());
    QObject::connect(&window, &QPrintPreviewDialog::paintRequested, &window, [&layout](QPrinter* p) {
        // No exception may cross the preview's event loop; a printer that
        // cannot start just shows no page.
        try {
            paint(layout, *p);
        } catch (const Error&) {
        }
    });

    auto* pdf = new QAction(QStringLiteral("PDF Kaydet"), &window);
    pdf->setObjectName(QStringLiteral("actPdfKaydet"));
    // The PDF action goes on the dialog's first toolbar when one is found, otherwise onto the
    // window itself.
    if (QToolBar* bar = window.findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(pdf);
    } else {
        window.addAction(pdf);
    }
    QObject::connect(pdf, &QAction::triggered, &window, [&report, &hooks] {
        if (!hooks.saveFileName) return;
        // Example: with no file name and the title "Stok/Liste", the suggestion is
        // "Stok_Liste.pdf"; with no title either, it is "rapor.pdf". Slashes are replaced so the
        // suggested name cannot point into another folder.
        QString name = report.fileName().trimmed();
        if (name.isEmpty()) {
            name = report.title().trimmed();
            name = (name.isEmpty() ? QStringLiteral("rapor") : name) + QStringLiteral(".pdf");
        }
        name.replace(u'/', u'_').replace(u'\\', u'_');
        QString path = hooks.saveFileName(QStringLiteral("PDF Kaydet"), QStringLiteral("PDF dosyaları (*.pdf)"), name);
        if (path.isEmpty()) return;
        // The extension is added when the chosen name lacks it, so the saved file always ends in
        // .pdf.
        if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
        try {
            writePdf(report, path);
        } catch (const Error& e) {
            // A failed save is reported through the hook and the preview stays open.
            if (hooks.error) hooks.error(e.text());
        }
    });
    // Without an exec hook, the dialog is never shown and Rejected is returned.
    return hooks.exec ? hooks.exec(window) : int(QDialog::Rejected);
}

}  // namespace report
