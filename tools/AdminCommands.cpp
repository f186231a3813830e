/*
 * Implements the demo-db, query and call sub-commands. query and call share one path. takeOptions
 * strips the switches, optionConflict rejects impossible combinations, and parseParam reads every
 * parameter argument before openTarget opens the embedded demo databases of a folder or an ODBC
 * connection. Results go through printRows as tab-separated lines, with cell giving each value its
 * printed form. Exit code 2 means wrong use; database errors are not caught here.
 */
#include "AdminCommands.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/embedded/EmbeddedBackend.h"
#include "platform/db/embedded/SqlFunctions.h"
#include "server/demo/DemoData.h"

#include <QDir>
#include <QElapsedTimer>

namespace {

// Renders one value the way the admin tool prints it: NULL as "NULL", dates
// in ISO form, everything else as text.
QString cell(const QVariant& v)
{
    // An invalid variant and a typed null both print as NULL.
    if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    // Date-times use the embedded backend's text form, which includes the time with milliseconds
    // even at midnight.
    case QMetaType::QDateTime: return db::embedded::formatDateText(v.toDateTime());
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QByteArray: return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    // Tabs and line breaks inside text become spaces, so one value never splits a column or a row
    // of the output.
    default: return v.toString().replace(u'\t', u' ').replace(u'\n', u' ');
    }
}

void printRows(const db::RowSet& rows, QTextStream& out)
{
    // A statement without result columns prints nothing, not even an empty header line.
    if (rows.columnCount() == 0) return;
    out << rows.columns().join(u'\t') << '\n';
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.columnCount(); ++c) cells << cell(rows.value(r, c));
        out << cells.join(u'\t') << '\n';
    }
}

// --procedures DIR adds a folder of procedure files after the built-in ones
// (for trying a procedure under development); --erp opens the ERP file.
// --odbc "CONNECTION STRING" goes to a server through the ODBC backend
// instead of the demo folder, so a statement can be tried where it will run.
struct Options {
    bool erp = false;
    QStringList procedureFolders;
    bool odbc = false;
    QString connectionString;
    bool missingValue = false;  // an option was given without its value
};

// Removes every recognised switch and its value from args in place, so only positional arguments
// are left. Each --procedures adds one folder; a repeated --odbc keeps the last string. A switch
// with nothing after it, or --odbc with a blank string, only sets missingValue and leaves the
// reporting to optionConflict.
Options takeOptions(QStringList& args)
{
    Options o;
    o.erp = args.removeAll(QStringLiteral("--erp")) > 0;
    // The index is searched again after each removal. The value is taken out before the switch, so
    // i still points at the switch when it is removed.
    for (int i = args.indexOf(QStringLiteral("--procedures")); i >= 0; i = args.indexOf(QStringLiteral("--procedures"))) {
        if (i + 1 < args.size()) o.procedureFolders << args.takeAt(i + 1);
        else o.missingValue = true;
        args.removeAt(i);
    }
    for (int i = args.indexOf(QStringLiteral("--odbc")); i >= 0; i = args.indexOf(QStringLiteral("--odbc"))) {
        o.odbc = true;
        if (i + 1 < args.size()) o.connectionString = args.takeAt(i + 1);
        else o.missingValue = true;
        args.removeAt(i);
    }
    if (o.odbc && o.connectionString.trimmed().isEmpty()) o.missingValue = true;
    return o;
}

// The options that make no sense together, as a message; empty when they fit.
QString optionConflict(const Options& o)
{
    // A missing value is reported first, whatever else might also conflict.
    if (o.missingValue) return QStringLiteral("--odbc ve --procedures bir değer bekler");
    // Extra procedure folders and --erp apply only to the embedded databases, so they are refused
    // together with --odbc.
    if (o.odbc && (o.erp || !o.procedureFolders.isEmpty()))
        return QStringLiteral("--odbc ile --erp ve --procedures birlikte kullanılamaz");
    return QString();
}

std::shared_ptr<db::Connection> openDemo(const QString& dir, const Options& o)
{
    db::EmbeddedSettings s;
    // The settings are touched only when folders were given, and then the default folders are kept
    // ahead of the added ones.
    if (!o.procedureFolders.isEmpty())
        s.procedureFolders = db::EmbeddedBackend::defaultProcedureFolders() + o.procedureFolders;
    const bool erp = o.erp;
    // Both files must sit directly in the folder under these names. erpAsMain opens the ERP file
    // as the main database.
    s.companyPath = QDir(dir).filePath(QStringLiteral("company.db"));
    s.erpPath = QDir(dir).filePath(QStringLiteral("erp.db"));
    s.erpAsMain = erp;
    auto conn = db::Connection::embedded(s);
    conn->open();
    return conn;
}

std::shared_ptr<db::Connection> openTarget(const QString& dir, const Options& o)
{
    // For ODBC the folder is not used; the connection string goes to the backend as given.
    if (!o.odbc) return openDemo(dir, o);
    db::OdbcSettings s;
    s.rawConnectionString = o.connectionString;
    auto conn = db::Connection::odbc(s);
    conn->open();
    return conn;
}

// NAME[:type][:out]=VALUE
struct ParsedParam {
    db::Param param;
    bool ok = false;
    QString error;
};

// Splits at the first '=', so a value may itself contain '=' or ':'. The part before it splits at
// ':' into the name, a type and, for call only, a direction. E.g. "N:int=41" gives Int32 41.
// "@SONUC:int:out" gives an Out Int32 with no value. "Z:null" gives a Text parameter holding a
// null.
ParsedParam parseParam(const QString& arg, bool allowOut)
{
    ParsedParam r;
    const int eq = int(arg.indexOf(u'='));
    const QString lhs = eq < 0 ? arg : arg.left(eq);
    const QString value = eq < 0 ? QString() : arg.mid(eq + 1);
    QStringList parts = lhs.split(u':');
    // split never returns an empty list, but the first piece can reduce to nothing under bareName,
    // e.g. in ":int=1", which is rejected here.
    if (parts.isEmpty() || db::bareName(parts[0]).isEmpty()) {
        r.error = QStringLiteral("parametre okunamadı: %1").arg(arg);
        return r;
    }
    db::Param& p = r.param;
    p.name = db::bareName(parts.takeFirst());
    p.type = db::ParamType::Text;
    for (const QString& part : parts) {
        if (allowOut && (part == QLatin1String("out") || part == QLatin1String("inout"))) {
            p.direction = part == QLatin1String("out") ? db::Direction::Out : db::Direction::InOut;
        } else if (!db::parseParamType(part, &p.type)) {
            r.error = QStringLiteral("bilinmeyen tür '%1' (text, int, bool, float, date, null)").arg(part);
            return r;
        }
    }
    // Only an input of a real type needs '='. Out, inout and null parameters may come without one;
    // an inout without '=' gets an empty value.
    if (eq < 0 && p.direction == db::Direction::In && p.type != db::ParamType::Null) {
        r.error = QStringLiteral("değer yok: %1").arg(arg);
        return r;
    }
    switch (p.type) {
    // A null is sent as a Text parameter with no value.
    case db::ParamType::Null: p.value = QVariant(); p.type = db::ParamType::Text; break;
    case db::ParamType::Int32: {
        bool ok = false;
        p.value = value.toInt(&ok);
        // An unreadable number is tolerated only for out parameters, whose value is cleared below
        // anyway.
        if (!ok && p.direction != db::Direction::Out) { r.error = QStringLiteral("tamsayı değil: %1").arg(value); return r; }
        break;
    }
    // Float and bool never fail: unreadable text becomes 0.0, and only "1" or "true" in any case
    // counts as true.
    case db::ParamType::Float: p.value = value.toDouble(); break;
    case db::ParamType::Bool: p.value = (value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0); break;
    case db::ParamType::DateTime: {
        const QDateTime dt = db::embedded::parseDateText(value);
        if (!dt.isValid() && p.direction != db::Direction::Out) { r.error = QStringLiteral("tarih okunamadı: %1").arg(value); return r; }
        p.value = dt;
        break;
    }
    default: p.value = value; break;
    }
    // An out parameter goes in with no value, whatever followed '='.
    if (p.direction == db::Direction::Out) p.value = QVariant();
    r.ok = true;
    return r;
}

}  // namespace

// Takes one folder and the --products and --seed options in any order. A switch with no value
// after it, or a second folder, is reported as an unknown argument. The folder is created if
// needed and progress lines are flushed as they arrive. The summary shows the product count and
// the elapsed seconds to one decimal, e.g. 2345 ms prints as 2.3.
int runDemoDbCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString dir;
    demo::DemoOptions opt;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--products") && i + 1 < args.size()) {
            bool ok = false;
            opt.products = args[++i].toInt(&ok);
            if (!ok || opt.products < 1) { err << "--products bir pozitif tamsayı bekler\n"; return 2; }
        } else if (a == QLatin1String("--seed") && i + 1 < args.size()) {
            bool ok = false;
            opt.seed = args[++i].toULongLong(&ok);
            if (!ok) { err << "--seed bir tamsayı bekler\n"; return 2; }
        } else if (dir.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            dir = a;
        } else {
            err << "bilinmeyen argüman: " << a << '\n';
            return 2;
        }
    }
    if (dir.isEmpty()) { err << "kullanım: bayi-admin demo-db DIR [--products N] [--seed S]\n"; return 2; }
    QDir().mkpath(dir);
    opt.progress = [&out](const QString& text) { out << text << '\n'; out.flush(); };
    QElapsedTimer timer;
    timer.start();
    demo::createDemoDatabases(dir, opt);
    out << QStringLiteral("%1/company.db ve %1/erp.db hazır (%2 ürün, %3 s)\n")
               .arg(dir).arg(opt.products).arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1);
    return 0;
}

int runQueryCommand(const QStringList& argsIn, QTextStream& out, QTextStream& err)
{
    QStringList args = argsIn;
    const Options o = takeOptions(args);
    // With --odbc the connection string stands where the folder would.
    const int first = o.odbc ? 0 : 1;
    if (const QString c = optionConflict(o); !c.isEmpty()) { err << c << '\n'; return 2; }
    // After the switches are removed, the statement must still be present: at index 1 after the
    // folder, or at index 0 with --odbc.
    if (args.size() < first + 1) {
        err << "kullanım: bayi-admin query DIR|--odbc \"BAĞLANTI\" STATEMENT [NAME[:type]=VALUE ...] [--erp] [--procedures DIR]\n";
        return 2;
    }
    // Parameters are read before anything is opened, so wrong use changes nothing.
    QVector<db::Param> params;
    for (int i = first + 1; i < args.size(); ++i) {
        ParsedParam p = parseParam(args[i], false);
        if (!p.ok) { err << p.error << '\n'; return 2; }
        params << p.param;
    }
    // With ODBC an empty folder is passed, which openTarget does not use.
    auto conn = openTarget(o.odbc ? QString() : args[0], o);
    db::Query q(*conn, args[first]);
    for (const db::Param& p : params) q.bind(p);
    printRows(q.open(), out);
    return 0;
}

int runCallCommand(const QStringList& argsIn, QTextStream& out, QTextStream& err)
{
    QStringList args = argsIn;
    const Options o = takeOptions(args);
    const int first = o.odbc ? 0 : 1;
    if (const QString c = optionConflict(o); !c.isEmpty()) { err << c << '\n'; return 2; }
    if (args.size() < first + 1) {
        err << "kullanım: bayi-admin call DIR|--odbc \"BAĞLANTI\" PROC [@NAME[:type][:out]=VALUE ...]\n";
        return 2;
    }
    QVector<db::Param> params;
    for (int i = first + 1; i < args.size(); ++i) {
        ParsedParam p = parseParam(args[i], true);
        if (!p.ok) { err << p.error << '\n'; return 2; }
        params << p.param;
    }
    auto conn = openTarget(o.odbc ? QString() : args[0], o);
    db::StoredProc proc(*conn, args[first]);
    // Parameters are registered in argument order, each by its direction.
    for (const db::Param& prm : params) {
        switch (prm.direction) {
        case db::Direction::In: proc.addInput(prm.name, prm.type, prm.value); break;
        case db::Direction::Out: proc.addOutput(prm.name, prm.type); break;
        case db::Direction::InOut: proc.addInOut(prm.name, prm.type, prm.value); break;
        }
    }
    printRows(proc.execute(), out);
    // After the rows, every out and inout parameter prints as @NAME=value with the value the call
    // left in it.
    for (const db::Param& p : proc.params())
        if (p.direction != db::Direction::In) out << '@' << p.name << '=' << cell(p.value) << '\n';
    return 0;
}
