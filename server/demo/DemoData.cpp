#include "server/demo/DemoData.h"

#include "server/demo/DemoCatalogue.h"
#include "server/demo/ProductPicture.h"
#include "server/demo/SqliteWriter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

// The stand-in scripts are compiled into the library as Qt resources; naming
// the initialiser keeps the linker from dropping them from the static library.
static void initServerResources()
{
    // Registers the compiled resource bundle; scriptText calls this before each read, so the
    // resource paths resolve however the library is linked.
    Q_INIT_RESOURCE(server);
}

namespace demo {

namespace {

// ---------------------------------------------------------------------------
// Small helpers
// ---------------------------------------------------------------------------

QString scriptText(const char* resource)
{
    // Called on every read, so the scripts resolve whichever entry point reaches this first:
    // buildWorld, demoDataStamp or createEmptyDatabases.
    initServerResources();
    QFile f(QString::fromLatin1(resource));
    // A path missing from the bundle cannot be opened, and the whole generation stops with a
    // runtime_error that names the path.
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing stand-in script ") + resource);
    // The scripts are read as UTF-8; buildWorld converts them back to std::string for the writers,
    // and createEmptyDatabases executes the QString directly.
    return QString::fromUtf8(f.readAll());
}

std::string md5Hex(const char* password)
{
    // Digest of the password's bytes as uppercase hexadecimal, 32 characters; customer, staff and
    // order-lock passwords are all stored in this one form, so readers compare digests rather than
    // plain text.
    return QCryptographicHash::hash(QByteArray(password), QCryptographicHash::Md5).toHex().toUpper().toStdString();
}

std::string fmt(const char* f, auto... args)
{
    // Every value formatted in this file fits easily; snprintf always terminates the buffer, so
    // text beyond 255 characters would be cut off rather than overrun it.
    char buf[256];
    std::snprintf(buf, sizeof buf, f, args...);
    // Returning builds a std::string from the null-terminated buffer, so the result outlives the
    // stack array.
    return buf;
}

// Rounds to cents: 12.345 becomes 1234.5, std::round takes it away from zero to 1235, and the
// result is 12.35. Every money total uses this.
double round2(double v) { return std::round(v * 100.0) / 100.0; }
// Four decimals for unit net prices: 100 through 10 % and 5 % gives exactly 85.5, while longer
// discount chains keep more precision than the cent totals built from them.
double round4(double v) { return std::round(v * 10000.0) / 10000.0; }

// Dates relative to the demo's today, as 'YYYY-MM-DD HH:MM:SS.zzz'.
class Dates {
public:
    // Every date in the World is an offset from this one day, so the same options and the same
    // today give the same rows.
    explicit Dates(QDate today) : m_today(today) {}
    QDate today() const { return m_today; }
    std::string day(int offset) const { return at(offset, 0, 0, 0); }
    // Negative offsets are days in the past. Hours and minutes are printed as given, without
    // normalising, so callers keep them in range; offset 0 with 9 and 30 gives today's date
    // followed by 09:30:00.000.
    std::string at(int offset, int h, int m, int s = 0) const
    {
        // QDate::addDays handles month and year boundaries, so offsets of several hundred days are
        // fine.
        const QDate d = m_today.addDays(offset);
        return fmt("%04d-%02d-%02d %02d:%02d:%02d.000", d.year(), d.month(), d.day(), h, m, s);
    }
    int year() const { return m_today.year(); }

private:
    QDate m_today;
};

// Pictures: the first 2000 products have one, every seventh of them a second.
constexpr int kPictureProducts = 2000;
int pictureCount(int index)
{
    // Products from index 2000 upward get no picture at all.
    if (index >= kPictureProducts) return 0;
    // Index 0 has two pictures, 1 to 6 one each, 7 two again, and so on. buildWorld encodes
    // exactly this many per product and writeProducts stores the same number in RESIM_SAYISI, so
    // the two stay in step only through this function.
    return index % 7 == 0 ? 2 : 1;
}

// Warehouses in column order; warehouse w (0..3) has DEPO_KODU w + 1.
struct Branch {
    // sube is the branch code starting at 0 and depo the warehouse code starting at 1; a
    // Customer's branch is the sube value, and its orders go to warehouse branch + 1.
    int sube, depo;
    const char* name;
    const char* depotName;
    const char* shortName;
};
// Three branches with one warehouse each; writeSettings adds a fourth warehouse, code 4, under
// branch 0 without a branch row of its own.
const Branch kBranches[] = {
    {0, 1, "İSTANBUL MERKEZ", "İSTANBUL MERKEZ DEPO", "İST"},
    {1, 2, "ANKARA ŞUBE", "ANKARA DEPO", "ANK"},
    {2, 3, "İZMİR ŞUBE", "İZMİR DEPO", "İZM"},
};

// ---------------------------------------------------------------------------
// The demo world: people and documents shared by both databases
// ---------------------------------------------------------------------------

struct Condition {
    const char* code;
    const char* name;
    // isk1 to isk3 are the percentage discounts the pricing term puts on every sales line, in that
    // order; days is the payment term used for due dates and VADE_GUNU.
    double isk1, isk2, isk3;
    int days;
};
// buildPeople draws random customers' terms from the first four entries only; the fifth still gets
// a tb_kosul row and brand discounts.
const Condition kConditions[] = {
    {"K1", "STANDART BAYİ", 10, 5, 0, 30},
    {"K2", "ALTIN BAYİ", 15, 5, 2, 45},
    {"K3", "SERVİS", 8, 0, 0, 30},
    {"K4", "FİLO", 12, 3, 0, 60},
    {"K5", "İHRACAT", 20, 5, 0, 90},
};

struct ShipType {
    const char* code;
    const char* text;
    // Written as the MUSTERI flag in tb_sevktipi; PLASIYER is 'E' for every entry.
    bool customers = true;  // offered to dealers too, not only to salesmen
};
// Index 0 is a placeholder; the builders draw ship types with between(1, 5), skipping it, while
// writeSettings lists all six with SIRA 0 to 5.
const ShipType kShipTypes[] = {
    {"SEÇİNİZ", "Sevk şeklini seçiniz"},
    {"ANLAŞMALI KARGO", "Anlaşmalı kargo firması ile gönderilir, ücret firmamıza aittir."},
    {"ALICI ÖDEMELİ KARGO", "Kargo ücreti alıcı tarafından ödenir."},
    {"SERVİS ARACI", "Firma servis aracı ile adrese teslim edilir.", false},
    {"GEL-AL", "Müşteri depodan teslim alır."},
    {"AMBAR", "Şehirler arası ambar ile gönderilir."},
};

struct Customer {
    std::string code, name, address, city, district, phone, email, taxOffice, taxNo;
    // state is written as CARI_DURUMU: 'A' by default, a few customers get 'B' or 'C' in
    // buildPeople. sameOwner is a shared group code linking accounts of one owner, empty for most.
    std::string salesman, condition, group, region, state = "A", sameOwner;
    bool cargoLimit = false, payFirst = false;
    // terminals is the count of password slots and tb_caridetay rows (1 or 2); branch is 0 to 2
    // and picks both the branch code and warehouse branch + 1.
    int terminals = 1, branch = 0;
    double riskLimit = 0;
    // Only passwords[0 .. terminals - 1] are written; the remaining of the twelve password columns
    // become NULL.
    std::vector<std::string> passwords;  // per terminal, digest
};

struct Staff {
    std::string login, name, salesmanCode, restriction, phone, email, returnRole;
    // 1 for salesmen, 2 for the order desk; writeSalesmanTools gives representative cards only to
    // type 1.
    int type = 1;
    // Written as ISK_ISACTIVE, ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE and ISOZELFIYAT of
    // tb_plasiyer.
    bool pocketDiscount = false, pocketLimit = false, orderAlerts = false, posAlerts = false, specialPrice = false;
};

struct Line {
    int product = 0;
    std::string code, name;
    // gross is the unit list price and net the unit price after the six line discounts, rounded to
    // four decimals by the totals functions; vat is a percentage, 20 unless the product gives
    // another.
    double qty = 0, gross = 0, vat = 20, net = 0;
    // Six chained percentage discounts; salesLine fills slots 0 to 2 from the pricing term, slot 3
    // from the brand table and slot 4 from a campaign, and slot 5 stays 0.
    double isk[6] = {0, 0, 0, 0, 0, 0};
    // For transferred orders, qty minus delivered is the open remainder that tb_siparis_temp and
    // the balance operations work on.
    double delivered = 0;
    // Warehouse code, 1 to 4; sales lines take the customer's branch + 1.
    int depot = 1;
    std::string note;
};

double netOf(const Line& l)
{
    // Discounts are applied one after another, not added: 100 with 10 % and 5 % gives 100 × 0.9 ×
    // 0.95 = 85.5, not 85.
    double n = l.gross;
    for (double d : l.isk) n *= 1.0 - d / 100.0;
    return n;
}

struct Order {
    int no = 0;
    // status is 'E' transferred, 'H' waiting, 'X' failed with an error text and 'S' deleted,
    // matching the mix in buildOrders; locked and accounting are 'E'/'H' flags.
    std::string customer, date, salesman, note, balanceTracking, shipType, status = "H", locked = "H";
    std::string lockPassword, lockReason, lockUser, accounting = "H", approver, erpNo, transferredBy, reply, error;
    std::string transferDate, sender;
    bool salesmanWrote = false, freight = false;
    int terminal = 1, branch = 0, depot = 1, payDays = 0;
    int day = 0, transferDay = 0;  // offsets from today
    // General discount percentages applied to the whole order after the line discounts;
    // generalAmount holds the money value of each.
    double general[3] = {0, 0, 0};
    double gross = 0, discount = 0, vat = 0, total = 0, generalAmount[3] = {0, 0, 0};
    std::vector<Line> lines;
};

// Order totals by the order desk's formula (general discounts over line
// discounts), so that a recomputation on the desk gives the same figures.
void computeTotals(Order& o)
{
    // Product of the three general discount factors, applied in sequence; a single 2 % gives 0.98.
    const double g = (1 - o.general[0] / 100) * (1 - o.general[1] / 100) * (1 - o.general[2] / 100);
    double brut = 0, isk = 0, kdv = 0, lineIsk = 0;
    for (Line& l : o.lines) {
        // chain is the line's own discount factor; the line's share of the order discount is
        // everything between gross and gross × g × chain.
        double chain = 1;
        for (double d : l.isk) chain *= 1.0 - d / 100.0;
        // The stored unit net price carries only the line discounts; the general discounts show up
        // in the order totals alone.
        l.net = round4(l.gross * chain);
        brut += l.gross * l.qty;
        // Worked line: 2 units at 100 with a 10 % line discount and a 2 % general discount give
        // chain 0.9 and g 0.98, so a discount of 200 × (1 − 0.882) = 23.6 and VAT at 20 % of 200 ×
        // 0.882 × 0.2 = 35.28.
        isk += l.qty * l.gross * (1 - g * chain);
        kdv += l.qty * l.gross * g * chain * (l.vat / 100);
        lineIsk += l.qty * l.gross * (1 - chain);
    }
    o.gross = round2(brut);
    o.discount = round2(isk);
    o.vat = round2(kdv);
    // The total comes from the unrounded sums and is rounded once, so it may differ by a cent from
    // the rounded gross less discount plus VAT.
    o.total = round2(brut - isk + kdv);
    // s is the sum after line discounts only. Each general amount is taken on what the earlier
    // ones left, using their rounded values: with s 180, 2 % and nothing else, the first amount is
    // 3.60 and the others 0.
    const double s = brut - lineIsk;
    o.generalAmount[0] = round2(o.general[0] / 100 * s);
    o.generalAmount[1] = round2(o.general[1] / 100 * (s - o.generalAmount[0]));
    o.generalAmount[2] = round2(o.general[2] / 100 * (s - o.generalAmount[0] - o.generalAmount[1]));
}

// An ERP document (invoice, dispatch note, receipt or supplier order).
struct Document {
    // The builders set '1' for invoices and history sales, '2' for goods receipts, '3' for
    // dispatch notes and '7' for supplier orders; writeErpDocuments writes it as FTIRSIP and
    // STHAR_FTIRSIP.
    std::string kind;  // FTIRSIP
    std::string no, account, date, dueDate, salesman, note, shipType, shipNo;
    // Invoices: the e-document's id and kind, and the cargo-tracking page.
    std::string eDocId, eDocKind, cargoPage;
    // day is the offset from today the date strings were made from; payDays is the payment term
    // written as ODEMEGUNU and STHAR_ODEGUN.
    int branch = 0, payDays = 0, day = 0;
    double gross = 0, discount = 0, vat = 0, total = 0;
    std::vector<Line> lines;
};

void computeTotals(Document& d)
{
    // Unlike the order version there are no general discounts: discount is gross less net.
    // Example: 3 units of 50 at 10 % give net 45, gross 150, discount 15, VAT at 20 % of 27 and a
    // total of 162.
    double brut = 0, net = 0, kdv = 0;
    for (Line& l : d.lines) {
        l.net = round4(netOf(l));
        brut += l.gross * l.qty;
        net += l.net * l.qty;
        // VAT is taken on the rounded unit net price, so the figures match what the line rows
        // themselves show.
        kdv += l.net * l.qty * l.vat / 100;
    }
    d.gross = round2(brut);
    d.discount = round2(brut - net);
    d.vat = round2(kdv);
    d.total = round2(net + kdv);
}

struct AccountMove {
    // kind is written as HAREKET_TURU: the builders use 'B' for sales invoices, 'D' for payments,
    // 'E' for cheque payments and 'K' for addLastYear's opening invoice.
    std::string account, date, dueDate, docNo, text, kind, salesman;
    // debit is what the customer owes and credit what it paid; writePeople sums both per account
    // into the balances.
    double debit = 0, credit = 0;
};

struct BasketLine {
    std::string customer, code, salesman, writer, note, time;
    // 'E' when a salesman wrote the line, else 'H'; written as plasiyermi.
    std::string bySalesman = "H";
    int terminal = 1;
    // pocket is the salesman's pocket discount percentage, 2.5 on half the salesman lines, 0
    // otherwise; special stays 0 and fills OZELFIYAT.
    double qty = 1, pocket = 0, special = 0;
    // sp_onay: 1 ticked, 0 unticked; only one of dealer 120's lines is unticked.
    int ticked = 1;
};

struct WatchEntry {
    std::string customer, code, time, salesman;
    double qty = 0;
};

struct BalanceOp {
    // op is SEVK or IPTAL; state 'K' rows also carry who closed them and when, 'A' rows leave
    // those NULL.
    std::string customer, date, code, erpNo, op, state, text, writer, closedBy, closedAt;
    double remaining = 0;
    int terminal = 1;
};

// A salesman's visit to a customer and what he collected on it.
struct Visit {
    // Each string is a formatted date from Dates, so the day and both times share today's frame.
    std::string customer, day, arrival, departure, note;
};

struct Collection {
    // due equals day except for cheques and notes, which fall due later.
    std::string customer, day, method, due, note, writer;
    double amount = 0;
};

struct ComplementaryGroup {
    int id = 0;
    std::string name;
    // Stock codes of the group; after the quick-service packs are added, a code can belong to two
    // groups.
    std::vector<std::string> members;
};

struct World {
    int products = 0;
    std::vector<int> productOrder;  // product indices in stock-code order
    // Products are never stored; every writer rebuilds one from this seed and its index with
    // makeProduct.
    quint64 seed = 0;
    // Starts with an invalid date; buildWorld replaces it before any builder reads it.
    Dates dates{QDate()};
    std::vector<Customer> customers;
    std::vector<Staff> staff;
    std::map<std::pair<std::string, int>, double> brandDiscount;  // (condition, brand) -> ISK4
    std::vector<Order> orders;
    std::vector<Document> invoices, dispatchNotes, receipts, supplierOrders;
    // Stock movements of earlier documents, kept as movement lines only.
    std::vector<Document> history;
    std::vector<AccountMove> moves;
    std::vector<BasketLine> baskets;
    std::vector<WatchEntry> watch;
    std::vector<BalanceOp> balanceOps;
    std::vector<ComplementaryGroup> complementary;
    std::vector<Visit> visits;
    std::vector<Collection> collections;
    std::map<int, int> documentCounters;  // ERP document kind -> last number of series A
    // The highest tb_siparis number used, written to tb_sayac as the SIPARIS counter so new orders
    // continue after it.
    int lastOrderNo = 0;
    // Encoded pictures by product index, and the stand-in scripts. Both are
    // prepared on the calling thread: Qt's image plugins and resources are
    // then never touched from the writer thread.
    std::map<int, std::vector<EncodedPicture>> pictures;
    // Keyed by the resource path, which the writers look up with at(); a missing path throws.
    std::map<std::string, std::string> scripts;
};

const Customer& customerOf(const World& w, const std::string& code)
{
    // Linear search over the customers; called per order, watch entry and account move.
    for (const Customer& c : w.customers)
        if (c.code == code) return c;
    // An unknown code is a programming error here and stops the whole generation.
    throw std::logic_error("unknown demo customer " + code);
}

const Condition& conditionOf(const std::string& code)
{
    // An unknown or empty code falls back to the first term, so supplier documents still get a
    // payment term instead of throwing.
    for (const Condition& c : kConditions)
        if (code == c.code) return c;
    return kConditions[0];
}

std::string nextErpNo(World& w, int kind, char series = 'A')
{
    // The counter is incremented before formatting, so the first number of a kind in series A is A
    // followed by fourteen digits ending in 1. Numbers made here and the F and G numbers of the
    // builders share one counter per kind, and the counters feed TBLBELGESERI.
    return fmt("%c%014d", series, ++w.documentCounters[kind]);
}

// A sales line for a customer: list price through the customer's discounts.
Line salesLine(const World& w, const Customer& c, int productIndex, Rng& r)
{
    Product p;
    makeProduct(w.seed, productIndex, p);
    Line l;
    l.product = productIndex;
    l.code = p.code;
    l.name = p.name;
    // Quantity is one to four times the product's minimum order.
    l.qty = p.minOrder * r.between(1, 4);
    l.vat = p.vat;
    // Branch 1 gives warehouse 2; buildOrders overrides this with the order's warehouse, which
    // comes from the same branch.
    l.depot = 1 + c.branch;
    // Campaign type 2 is a net price: the line takes campaignValue as its gross and no discount at
    // all.
    if (p.campaign == 2) {
        l.gross = p.campaignValue;
    } else {
        const Condition& cond = conditionOf(c.condition);
        l.gross = p.priceTl;
        l.isk[0] = cond.isk1;
        l.isk[1] = cond.isk2;
        l.isk[2] = cond.isk3;
        // A (term, brand) pair missing from the table means 0 % in slot 3.
        auto it = w.brandDiscount.find({c.condition, p.brand});
        l.isk[3] = it == w.brandDiscount.end() ? 0 : it->second;
        // Types 1 and 3 add campaignValue as a percentage in slot 4. Example: K2's 15, 5 and 2
        // with a brand discount of 10 on 100 give 100 × 0.85 × 0.95 × 0.98 × 0.9 = 71.2215.
        if (p.campaign == 1 || p.campaign == 3) l.isk[4] = p.campaignValue;
    }
    l.net = round4(netOf(l));
    return l;
}

void buildPeople(World& w, Rng& r)
{
    const auto& pl = places();
    const auto& sn = surnames();
    static const char* kNameForms[] = {
        "%s OTO YEDEK PARÇA", "%s OTOMOTİV SAN. VE TİC. LTD. ŞTİ.", "%s KARDEŞLER OTO", "%s OTO SERVİS",
        "%s OTOMOTİV YEDEK PARÇA A.Ş.", "%s FREN VE DEBRİYAJ", "%s OTO ELEKTRİK", "%s OTO SANAYİ TİC. LTD. ŞTİ."};
    static const char* kGroups[] = {"BAYİ", "BAYİ", "BAYİ", "SERVİS", "YEDEK PARÇACI", "FİLO"};
    static const char* kRegions[] = {"MARMARA", "İÇ ANADOLU", "EGE", "AKDENİZ", "KARADENİZ", "GÜNEYDOĞU"};

    // Every customer's terminals start with this one digest; it is computed once and copied into
    // each slot below.
    const std::string initial = md5Hex("qzv");
    // Codes run from 120 to 359; the first three are reworked by hand into the demo logins below.
    const int customerCount = 240;
    for (int i = 0; i < customerCount; ++i) {
        Customer c;
        c.code = std::to_string(120 + i);
        const Place& place = pl[r.below(int(pl.size()))];
        c.city = place.city;
        c.district = place.districts[r.below(int(place.districts.size()))];
        c.name = fmt(kNameForms[r.below(8)], sn[r.below(int(sn.size()))]);
        // The place's area code, then a number in the usual 3-2-2 grouping.
        c.phone = fmt("0%s %03d %02d %02d", place.areaCode, r.between(200, 999), r.below(100), r.below(100));
        c.address = fmt("%s NO:%d", streets()[r.below(int(streets().size()))], r.between(1, 240));
        c.taxOffice = c.district + " V.D.";
        // A ten-digit tax number in 1000000000 to 9999999998: the remainder is below 8999999999.
        c.taxNo = fmt("%010lld", 1000000000LL + (long long)(r.next() % 8999999999ULL));
        c.email = fmt("siparis%s@bayi-demo.com.tr", c.code.c_str());
        c.condition = kConditions[r.below(4)].code;
        c.group = kGroups[r.below(6)];
        c.region = kRegions[r.below(6)];
        // Customers 120 to 159 belong to P01; the rest cycle through P02 to P06 by index, so index
        // 40 goes to P02.
        c.salesman = i < 40 ? "P01" : fmt("P%02d", 2 + i % 5);
        c.cargoLimit = r.chance(0.5);
        c.terminals = r.chance(0.2) ? 2 : 1;
        c.riskLimit = 50000.0 * r.between(1, 20);
        const std::string city = c.city;
        // Cities of the Ankara region map to branch 1, of the İstanbul region to branch 0, and
        // every other city to branch 2.
        c.branch = (city == "ANKARA" || city == "KONYA" || city == "ESKİŞEHİR" || city == "KAYSERİ" ||
                    city == "SAMSUN" || city == "TRABZON")
                       ? 1
                   : (city == "İSTANBUL" || city == "KOCAELİ" || city == "BURSA") ? 0 : 2;
        // The customer is copied into the list, so later edits must go through w.customers.
        w.customers.push_back(c);
    }

    // The demo logins and their neighbours.
    Customer& c120 = w.customers[0];
    // The references above stay valid because the vector does not grow after the loop; any new
    // push_back before these edits would invalidate them.
    c120.name = "AKYOL OTOMOTİV SAN. VE TİC. LTD. ŞTİ.";
    c120.city = "İSTANBUL";
    c120.district = "İKİTELLİ";
    c120.address = "OTO SANAYİ SİTESİ 3. BLOK NO:14";
    c120.phone = "0212 671 20 20";
    c120.condition = "K2";
    c120.group = "BAYİ";
    c120.salesman = "P01";
    // 120 and 122 share owner group G120, which is written as AYNICARI.
    c120.sameOwner = "G120";
    c120.cargoLimit = true;
    c120.terminals = 2;
    c120.branch = 0;
    Customer& c121 = w.customers[1];
    c121.name = "YILDIZ OTO YEDEK PARÇA";
    c121.city = "ANKARA";
    c121.district = "YENİMAHALLE";
    c121.address = "İVEDİK ORGANİZE SANAYİ 1354. CAD. NO:22";
    c121.phone = "0312 395 41 41";
    c121.condition = "K1";
    c121.salesman = "P01";
    c121.terminals = 1;
    c121.branch = 1;
    Customer& c122 = w.customers[2];
    c122.name = "AKYOL OTOMOTİV ANKARA ŞUBESİ";
    c122.city = "ANKARA";
    c122.district = "ETİMESGUT";
    c122.address = "ŞEHİT OSMAN AVCI MAH. SANAYİ CAD. NO:8";
    c122.phone = "0312 244 12 12";
    c122.salesman = "P01";
    c122.sameOwner = "G120";
    c122.branch = 1;
    // A few fixed customers get states B and C, pay-first flags and a second shared owner group,
    // so those cases exist whatever the random draws.
    for (int i : {50, 90, 130}) w.customers[i].state = "B";
    for (int i : {70, 160}) w.customers[i].state = "C";
    for (int i : {33, 144}) w.customers[i].payFirst = true;
    w.customers[200].sameOwner = w.customers[201].sameOwner = "G320";

    for (Customer& c : w.customers) {
        // Sized by terminals, so the number of password slots always equals the number of terminal
        // rows writePeople writes.
        c.passwords.assign(size_t(c.terminals), initial);
    }
    // Must come after the loop above, which would otherwise overwrite 120's two terminal digests
    // with the common one.
    c120.passwords = {md5Hex("1234"), md5Hex("1234")};

    // Staff: salesmen P01..P06, the order desk D01.
    const auto& fn = firstNames();
    for (int i = 1; i <= 6; ++i) {
        Staff s;
        s.login = fmt("P%02d", i);
        s.salesmanCode = s.login;
        s.name = std::string(fn[r.below(int(fn.size()))]) + " " + sn[r.below(int(sn.size()))];
        s.type = 1;
        // An SQL condition fragment on the salesman's own code, stored as PLSKISIT.
        s.restriction = "AND PLASIYER_KODU='" + s.login + "'";
        s.pocketDiscount = true;
        // P01 is the one salesman without the pocket-discount limit flag and the one with the
        // special-price flag.
        s.pocketLimit = i != 1;
        s.specialPrice = i == 1;
        s.returnRole = "PLASIYER";
        s.phone = fmt("0532 %03d %02d %02d", r.between(100, 999), r.below(100), r.below(100));
        s.email = fmt("plasiyer%d@dovanel-demo.com.tr", i);
        w.staff.push_back(s);
    }
    Staff desk;
    desk.login = "D01";
    desk.name = "SİPARİŞ MASASI";
    // Type 2 and no salesman code: the desk gets no representative card and no customers of its
    // own.
    desk.type = 2;
    desk.orderAlerts = desk.posAlerts = true;
    desk.specialPrice = true;
    desk.pocketDiscount = true;
    desk.returnRole = "DESTEK";
    desk.phone = "0212 671 20 00";
    desk.email = "siparis@dovanel-demo.com.tr";
    w.staff.push_back(desk);

    // Line discounts per pricing term and brand.
    for (const Condition& cond : kConditions)
        for (int b = 0; b < int(brands().size()); ++b)
            w.brandDiscount[{cond.code, b}] = 5.0 * r.between(0, 3);
}

// Three invoices in four are electronic documents; the last month's were
// shipped by cargo and have a tracking page. Derived from the invoice number
// alone, so the random sequence of the rest of the data stays as it was.
void describeEDocument(Document& inv, int number)
{
    // Every fourth invoice number stays without an e-document id.
    if (number % 4 != 0) {
        // A multiply-xor hash of the invoice number's bytes, so the same number always gives the
        // same id without drawing from the random generator.
        quint64 h = 1469598103934665603ULL;
        for (const char ch : inv.no) h = (h ^ quint64(uchar(ch))) * 1099511628211ULL;
        // The hash bits are laid out in the 8-4-4-4-12 hexadecimal groups of a UUID, with a fixed
        // 4 opening the third group and a fixed a opening the fourth.
        inv.eDocId = fmt("%08x-%04x-4%03x-a%03x-%012llx", unsigned(h >> 32), unsigned(h >> 16) & 0xFFFFu,
                         unsigned(h >> 4) & 0xFFFu, unsigned(h >> 40) & 0xFFFu,
                         static_cast<unsigned long long>(h & 0xFFFFFFFFFFFFULL));
        // Among e-documents, numbers divisible by 3 are EARSIV: 3 and 6 are EARSIV, 1, 2 and 5
        // EFATURA, 4 has neither.
        inv.eDocKind = number % 3 == 0 ? "EARSIV" : "EFATURA";
    }
    // Checked apart from the e-document test: an invoice of the last 30 days gets a tracking page
    // even when its number is a multiple of 4.
    if (inv.day >= -30) inv.cargoPage = "https://kargo.example.com/takip?fatura=" + inv.no;
}

// Dealer 120's latest invoice is an e-document that went by cargo; its last
// year, whatever the day the demo is made, holds an opening invoice in March
// and its collection in May.
void addLastYear(World& w)
{
    const Dates& d = w.dates;
    const Customer& c = w.customers[0];
    // Walks from the end; buildInvoices sorts each customer's days, so the first match of 120 from
    // the back is its latest invoice.
    for (auto it = w.invoices.rbegin(); it != w.invoices.rend(); ++it) {
        if (it->account != c.code) continue;
        // A fixed id is set only where the hash left none, so an invoice already made an
        // e-document keeps its own id.
        if (it->eDocId.empty()) {
            it->eDocId = "5f0c2a9e-7d41-4b8a-a3c6-120000000001";
            it->eDocKind = "EFATURA";
        }
        if (it->cargoPage.empty()) it->cargoPage = "https://kargo.example.com/takip?fatura=" + it->no;
        break;
    }
    const QDate today = d.today();
    // Offsets from today to fixed days of last year, negative whatever today is; d.day turns them
    // back into the same calendar days.
    const int march = int(today.daysTo(QDate(today.year() - 1, 3, 10)));
    const int may = int(today.daysTo(QDate(today.year() - 1, 5, 9)));
    AccountMove inv;
    inv.account = c.code;
    inv.date = d.day(march);
    inv.dueDate = d.day(march + 60);
    // The move count before the push numbers the invoice and the count after it numbers the
    // payment, so the two document numbers differ.
    inv.docNo = fmt("D%08d", int(w.moves.size()));
    inv.text = "DEVİR FATURASI";
    inv.kind = "K";
    inv.salesman = c.salesman;
    // Debit and credit are equal, so the pair shows in last year's statement but leaves the
    // balance unchanged.
    inv.debit = 18450.75;
    w.moves.push_back(inv);
    // The copy keeps account, salesman and kind fields before the overrides below change date,
    // number, text and amounts.
    AccountMove pay = inv;
    pay.date = pay.dueDate = d.day(may);
    pay.docNo = fmt("T%08d", int(w.moves.size()));
    pay.text = "HAVALE/EFT TAHSİLATI";
    pay.kind = "D";
    pay.debit = 0;
    pay.credit = 18450.75;
    w.moves.push_back(pay);
}

void buildInvoices(World& w, Rng& r)
{
    const Dates& d = w.dates;
    static const char* kPayments[] = {"NAKİT TAHSİLAT", "KREDİ KARTI TAHSİLATI", "HAVALE/EFT TAHSİLATI", "ÇEK TAHSİLATI"};
    for (const Customer& c : w.customers) {
        // Three to twelve invoices per customer over the last 420 days; the days are sorted so
        // that each customer's invoice numbers rise with their dates.
        const int count = r.between(3, 12);
        std::vector<int> days;
        for (int i = 0; i < count; ++i) days.push_back(-r.between(1, 420));
        std::sort(days.begin(), days.end());
        const int payDays = conditionOf(c.condition).days;
        for (int day : days) {
            Document inv;
            inv.kind = "1";
            // describeEDocument receives the counter after this increment, that is this invoice's
            // own number.
            inv.no = fmt("F%014d", ++w.documentCounters[1]);
            inv.account = c.code;
            inv.day = day;
            inv.date = d.day(day);
            inv.dueDate = d.day(day + payDays);
            inv.payDays = payDays;
            inv.branch = c.branch;
            inv.salesman = c.salesman;
            describeEDocument(inv, w.documentCounters[1]);
            const int lines = r.between(1, 6);
            // Products are drawn with repetition, so an invoice can carry one product on two
            // lines.
            for (int k = 0; k < lines; ++k) inv.lines.push_back(salesLine(w, c, r.below(w.products), r));
            computeTotals(inv);
            w.invoices.push_back(inv);
            // Each invoice adds one 'B' debit equal to its total; the payments below add credits.
            AccountMove m;
            m.account = c.code;
            m.date = inv.date;
            m.dueDate = inv.dueDate;
            m.docNo = inv.no;
            m.text = "SATIŞ FATURASI";
            m.kind = "B";
            m.salesman = c.salesman;
            m.debit = inv.total;
            w.moves.push_back(m);
            // A payment day between 5 and payDays + 20 days after the invoice; only days before
            // today are booked, and of those four in five.
            const int paidOn = day + r.between(5, payDays + 20);
            if (paidOn < 0 && r.chance(0.8)) {
                AccountMove p;
                p.account = c.code;
                p.date = d.day(paidOn);
                p.dueDate = p.date;
                p.docNo = fmt("T%08d", int(w.moves.size()));
                const int kind = r.below(4);
                p.text = kPayments[kind];
                // Method 3, cheque, is booked with kind 'E', the other three with 'D'.
                p.kind = kind == 3 ? "E" : "D";
                p.salesman = c.salesman;
                // Seven in ten payments settle the invoice in full, the rest pay 30 % to 90 % of
                // it.
                p.credit = r.chance(0.7) ? inv.total : round2(inv.total * (0.3 + 0.6 * r.unit()));
                w.moves.push_back(p);
            }
        }
    }
}

void buildOrders(World& w, Rng& r)
{
    const Dates& d = w.dates;
    // Dealer 120 gets seven orders, 121 two, and 34 more customers one or two each; the set keeps
    // any customer from being planned twice.
    std::vector<std::pair<int, int>> plan;  // (customer index, orders)
    plan.push_back({0, 7});
    plan.push_back({1, 2});
    std::set<int> used{0, 1};
    // The loop ends only after 36 distinct customers are found, so the customer list needs at
    // least 36 entries.
    while (plan.size() < 36) {
        const int c = r.between(2, int(w.customers.size()) - 1);
        if (used.insert(c).second) plan.push_back({c, r.between(1, 2)});
    }
    // Order numbers start at 10001 and rise across all plans in plan order.
    int no = 10000;
    int sequence = 0;
    for (const auto& [ci, count] : plan) {
        const Customer& c = w.customers[ci];
        for (int k = 0; k < count; ++k, ++sequence) {
            Order o;
            o.no = ++no;
            o.customer = c.code;
            o.branch = c.branch;
            o.depot = c.branch + 1;
            o.payDays = conditionOf(c.condition).days;
            // About 40 % are written by the salesman: then the salesman code is set, the sender is
            // the salesman and the terminal is 1; otherwise the sender is the customer on one of
            // its terminals.
            o.salesmanWrote = r.chance(0.4);
            o.salesman = o.salesmanWrote ? c.salesman : std::string();
            o.sender = o.salesmanWrote ? c.salesman : c.code;
            o.terminal = o.salesmanWrote ? 1 : r.between(1, c.terminals);
            o.balanceTracking = r.chance(0.7) ? "BVAR" : "BYOK";
            o.shipType = kShipTypes[r.between(1, 5)].code;
            o.freight = c.cargoLimit && r.chance(0.2);
            if (r.chance(0.3)) o.note = "Acil gönderim rica olunur. Faturayı siparişle birlikte gönderiniz.";
            if (r.chance(0.15)) o.general[0] = 2;
            // status mix: transferred, waiting, failed, deleted
            const int roll = sequence % 10;
            int day;
            if (roll < 5) {
                o.status = "E";
                day = -r.between(4, 60);
            } else if (roll < 8) {
                o.status = "H";
                day = -r.between(0, 3);
            } else if (roll < 9) {
                o.status = "X";
                day = -r.between(1, 5);
            } else {
                o.status = "S";
                day = -r.between(2, 20);
            }
            o.day = day;
            // Transfer is a day after ordering but never after today: day −10 gives −9, day 0
            // gives 0.
            o.transferDay = std::min(0, day + 1);
            o.date = d.at(day, r.between(8, 17), r.below(60), r.below(60));
            const int lines = r.between(1, 6);
            std::set<int> picked;
            while (int(o.lines.size()) < lines) {
                const int pi = r.below(w.products);
                // A product already on the order is drawn again, unless every product has been
                // picked; then the duplicate is let through and the check below ends the loop, so
                // tiny catalogues cannot spin forever.
                if (!picked.insert(pi).second && int(picked.size()) < w.products) continue;
                Line l = salesLine(w, c, pi, r);
                // Lines take the order's warehouse; both it and salesLine's choice come from the
                // customer's branch.
                l.depot = o.depot;
                if (r.chance(0.15)) l.note = "Orijinal kutusunda gönderilsin";
                o.lines.push_back(l);
                if (int(picked.size()) >= w.products) break;
            }
            computeTotals(o);
            // Every transferred order and about half the waiting ones are approved by accounting,
            // and approved ones name D01.
            if (o.status == "E" || (o.status == "H" && r.chance(0.5))) o.accounting = "E";
            if (o.accounting == "E") o.approver = "D01";
            if (o.status == "H" && r.chance(0.25)) {
                o.locked = "E";
                // Waiting orders only; about one in four is locked by D01 with a reason.
                o.lockPassword = md5Hex("1234");  // lock passwords are kept as digests too
                o.lockReason = "Stok kontrolü yapılıyor";
                o.lockUser = "D01";
            }
            if (o.status == "E") {
                // Transferred orders take the next kind-7 number, which TBLBELGESERI later reports
                // for branch 0.
                o.erpNo = nextErpNo(w, 7);
                o.transferredBy = "D01";
                o.transferDate = d.at(o.transferDay, 9, r.below(60));
                for (Line& l : o.lines) {
                    const int roll2 = r.below(4);
                    // Half the lines are undelivered, a quarter half-delivered rounded down and a
                    // quarter complete: 5 units half-delivered gives 2.
                    l.delivered = roll2 < 2 ? 0 : roll2 == 2 ? std::floor(l.qty / 2) : l.qty;
                }
            } else if (o.status == "X") {
                // Every order has at least one line, so front() always exists.
                o.error = "Stok kartı bulunamadı veya kilitli: " + o.lines.front().code;
            } else if (o.status == "S") {
                o.approver = "D01";
                // Deleted orders get an approver and an 18:00 date on their own day.
                o.transferDate = d.at(day, 18, 0);
            }
            w.orders.push_back(o);
        }
    }
    w.lastOrderNo = no;
}

void buildStockDocuments(World& w, Rng& r)
{
    const Dates& d = w.dates;
    const auto& bl = brands();
    // Supplier orders for what is on the way to the main warehouse.
    std::map<int, Document> byBrand;
    // At most the first 4000 product indices are scanned for goods on the way to warehouse 1.
    const int scan = std::min(w.products, 4000);
    for (int i = 0; i < scan; ++i) {
        Product p;
        makeProduct(w.seed, i, p);
        if (p.onTheWay[0] <= 0) continue;
        // One supplier order per brand, created at the brand's first product on the way; its
        // number comes from kind 8 in series S.
        Document& doc = byBrand[p.brand];
        if (doc.no.empty()) {
            doc.kind = "7";
            doc.no = nextErpNo(w, 8, 'S');
            doc.account = fmt("320.01.%03d", p.brand + 1);
            doc.day = -r.between(5, 25);
            doc.date = d.day(doc.day);
            doc.branch = 0;
        }
        Line l;
        l.product = i;
        l.code = p.code;
        l.name = p.name;
        // The ordered quantity covers what is on the way; three in ten lines ordered 5 to 20 more,
        // which count as already delivered.
        l.qty = p.onTheWay[0] + (r.chance(0.3) ? r.between(5, 20) : 0);
        l.delivered = l.qty - p.onTheWay[0];
        l.gross = p.purchasePrice;
        l.depot = 1;
        doc.lines.push_back(l);
    }
    // std::map iterates by brand index, so supplier orders are stored in brand order.
    for (auto& [brand, doc] : byBrand) {
        computeTotals(doc);
        w.supplierOrders.push_back(doc);
    }
    // Goods received in the last days, part of them today.
    const int receiptCount = std::max(1, std::min(12, w.products / 50));
    for (int i = 0; i < receiptCount; ++i) {
        Document doc;
        doc.kind = "2";
        const int brand = r.below(int(bl.size()));
        doc.no = fmt("G%014d", ++w.documentCounters[2]);
        doc.account = fmt("320.01.%03d", brand + 1);
        // The first third plus one are dated today: with 12 receipts, receipts 0 to 4 are today's.
        doc.day = i < receiptCount / 3 + 1 ? 0 : -r.between(1, 9);
        doc.date = d.day(doc.day);
        doc.branch = 0;
        const int lines = r.between(3, 10);
        for (int k = 0; k < lines; ++k) {
            Product p;
            makeProduct(w.seed, r.below(w.products), p);
            Line l;
            l.product = p.index;
            l.code = p.code;
            l.name = p.name;
            // Received quantities are whole cartons, one to five of them.
            l.qty = p.carton * r.between(1, 5);
            l.gross = p.purchasePrice;
            l.depot = 1;
            doc.lines.push_back(l);
        }
        computeTotals(doc);
        w.receipts.push_back(doc);
    }
    // Dispatch notes that are not invoiced yet.
    for (int i = 0; i < 15; ++i) {
        // Dispatch note 0 always goes to dealer 120; the other fourteen go to random customers
        // from index 1 up.
        const Customer& c = w.customers[i == 0 ? 0 : r.between(1, int(w.customers.size()) - 1)];
        Document doc;
        doc.kind = "3";
        // Kind 2's counter is also the one the G receipt numbers above advanced.
        doc.no = nextErpNo(w, 2);
        doc.account = c.code;
        doc.day = -r.between(0, 6);
        doc.date = d.day(doc.day);
        doc.branch = c.branch;
        doc.salesman = c.salesman;
        doc.shipType = kShipTypes[r.between(1, 5)].code;
        // A shipment number from 1 to 40, written as the invoice's ACIKLAMA.
        doc.shipNo = std::to_string(r.between(1, 40));
        const int lines = r.between(1, 5);
        for (int k = 0; k < lines; ++k) doc.lines.push_back(salesLine(w, c, r.below(w.products), r));
        computeTotals(doc);
        w.dispatchNotes.push_back(doc);
    }
}

// Movement history over every year TB_STOKTABLO lists, for the first
// products and for every product among the pictured ones that has a previous
// code: purchases and sales to several dealers, 120 and its sister account
// 122 among them. A product with a previous code went by that code until the
// middle of last year. Drawn from a generator of its own, so the other
// documents stay as they are.
void buildStockHistory(World& w)
{
    const Dates& d = w.dates;
    Rng r(subSeed(w.seed, 11, 0));
    const QDate today = d.today();
    // Documents dated before this day carry the product's previous code.
    const QDate codeChange(today.year() - 1, 7, 1);
    const int dealer = 0;   // 120
    const int sister = 2;   // 122, the same owner
    int counter = 0;
    Product p;
    for (int i = 0; i < std::min(w.products, kPictureProducts); ++i) {
        makeProduct(w.seed, i, p);
        // Products 0 to 39 always get history; from 40 up only those with a previous code.
        if (i >= 40 && p.previousCode.empty()) continue;
        // Three calendar years: two back and the current one, as in TB_STOKTABLO.
        for (int y = today.year() - 2; y <= today.year(); ++y) {
            const int first = int(today.daysTo(QDate(y, 1, 2)));
            // first is a day early in the year and last a day late in it but at most yesterday;
            // early in the current year last can fall before first, and that year is skipped.
            const int last = std::min(-1, int(today.daysTo(QDate(y, 12, 28))));
            if (first > last) continue;
            std::vector<Document> year;
            double sold = 0;
            const int sales = r.between(4, 9);
            for (int k = 0; k < sales; ++k) {
                const double pick = r.unit();
                // 45 % of the sales go to 120, 10 % to 122 and the rest to random customers from
                // index 1 up.
                const int ci = pick < 0.45 ? dealer
                               : pick < 0.55 ? sister
                                             : r.between(1, int(w.customers.size()) - 1);
                const Customer& c = w.customers[size_t(ci)];
                Document doc;
                doc.kind = "1";
                doc.account = c.code;
                // Sales fall strictly after the opening receipt's day, so the receipt always comes
                // first.
                doc.day = r.between(first + 1, last);
                doc.payDays = conditionOf(c.condition).days;
                doc.branch = c.branch;
                doc.salesman = c.salesman;
                doc.lines.push_back(salesLine(w, c, i, r));
                sold += doc.lines.back().qty;
                year.push_back(doc);
            }
            const int receipts = r.between(1, 3);
            for (int k = 0; k < receipts; ++k) {
                Document doc;
                doc.kind = "2";
                doc.account = fmt("320.01.%03d", p.brand + 1);
                // The first arrival of the year opens it and covers its sales.
                doc.day = k == 0 ? first : r.between(first + 1, last);
                doc.payDays = 60;
                Line l;
                l.product = i;
                l.code = p.code;
                l.name = p.name;
                // The opening receipt brings the year's whole sales plus one to four cartons, so
                // within a year the movement never takes the stock below zero.
                l.qty = k == 0 ? sold + p.carton * r.between(1, 4) : p.carton * r.between(1, 3);
                l.gross = p.purchasePrice;
                l.vat = p.vat;
                doc.lines.push_back(l);
                year.push_back(doc);
            }
            // Sorting by day before numbering makes the numbers rise with the dates; documents of
            // the same day may come in any order.
            std::sort(year.begin(), year.end(), [](const Document& a, const Document& b) { return a.day < b.day; });
            for (Document& doc : year) {
                doc.date = d.day(doc.day);
                doc.dueDate = d.day(doc.day + doc.payDays);
                // The year in four digits, then a counter shared by every product and year, so
                // each number is unique: the fifth document of a year is F or G, the year, then
                // 0000000005.
                doc.no = fmt(doc.kind == "1" ? "F%04d%010d" : "G%04d%010d", y, ++counter);
                if (!p.previousCode.empty() && today.addDays(doc.day) < codeChange)
                    doc.lines.back().code = p.previousCode;
                computeTotals(doc);
                w.history.push_back(doc);
            }
        }
    }
}

void buildCustomerLists(World& w, Rng& r)
{
    const Dates& d = w.dates;
    // Salesman lines carry the salesman's code as writer and terminal 1, and half of them a 2.5 %
    // pocket discount; customer lines carry an empty salesman code and the customer as writer.
    auto basket = [&](const Customer& c, int pi, bool bySalesman, int terminal) {
        Product p;
        makeProduct(w.seed, pi, p);
        BasketLine b;
        b.customer = c.code;
        b.code = p.code;
        b.qty = p.minOrder * r.between(1, 3);
        b.bySalesman = bySalesman ? "E" : "H";
        b.salesman = bySalesman ? c.salesman : std::string();
        b.writer = bySalesman ? c.salesman : c.code;
        b.terminal = bySalesman ? 1 : terminal;
        b.time = d.at(-r.between(0, 5), r.between(8, 18), r.below(60), r.below(60));
        if (bySalesman && r.chance(0.5)) b.pocket = 2.5;
        w.baskets.push_back(b);
    };
    std::set<int> inBasket;
    // Fifty tries for a product not yet in the current basket, then a repeat is accepted; the set
    // is cleared before each basket.
    auto freshProduct = [&]() {
        for (int tries = 0; tries < 50; ++tries) {
            const int pi = r.below(w.products);
            if (inBasket.insert(pi).second) return pi;
        }
        return r.below(w.products);
    };
    // The demo dealer's basket: four lines from terminal 1, one unticked and
    // one with a note, and one line from terminal 2.
    for (int k = 0; k < 5; ++k) basket(w.customers[0], freshProduct(), false, k < 4 ? 1 : 2);
    // size − 5 is the first of the five lines just added, size − 3 the third.
    w.baskets[w.baskets.size() - 5].note = "Acil";
    w.baskets[w.baskets.size() - 3].ticked = 0;
    inBasket.clear();
    // Dealer 121 gets two salesman lines.
    for (int k = 0; k < 2; ++k) basket(w.customers[1], freshProduct(), true, 1);
    for (int n = 0; n < 12; ++n) {
        inBasket.clear();
        // Customers 120 to 122 are excluded and a customer that already has a basket is skipped,
        // so fewer than twelve extra baskets can result.
        const Customer& c = w.customers[r.between(3, int(w.customers.size()) - 1)];
        if (std::any_of(w.baskets.begin(), w.baskets.end(), [&](const BasketLine& b) { return b.customer == c.code; }))
            continue;
        const int lines = r.between(1, 5);
        const bool bySalesman = r.chance(0.4);
        for (int k = 0; k < lines; ++k) basket(c, freshProduct(), bySalesman, 1);
    }

    // Watch list of 120: one product that has arrived, one on the way, one missing.
    auto watchFor = [&](const Customer& c, const char* wanted, int from) {
        // Takes the first product from index from upward whose stockState(p, 0) text equals
        // wanted; when none matches, no entry is added.
        for (int i = from; i < w.products; ++i) {
            Product p;
            makeProduct(w.seed, i, p);
            if (std::string(stockState(p, 0)) != wanted) continue;
            WatchEntry e;
            e.customer = c.code;
            e.code = p.code;
            e.qty = p.minOrder * 2;
            e.time = d.at(-r.between(3, 40), 10, r.below(60));
            w.watch.push_back(e);
            return;
        }
    };
    watchFor(w.customers[0], "1VAR", 7);
    watchFor(w.customers[0], "3YOL", 11);
    watchFor(w.customers[0], "5YOK", 13);
    watchFor(w.customers[1], "2KRT", 17);

    // Balance decisions of 120 on open lines of its transferred orders.
    int made = 0;
    for (const Order& o : w.orders) {
        if (o.customer != w.customers[0].code || o.status != "E") continue;
        for (const Line& l : o.lines) {
            // Once three operations exist the loops run on but add nothing.
            if (l.qty - l.delivered <= 0 || made >= 3) continue;
            BalanceOp b;
            b.customer = o.customer;
            b.date = d.day(-r.between(0, 3));
            b.code = l.code;
            b.erpNo = o.erpNo;
            b.remaining = l.qty - l.delivered;
            // The first and third operations are IPTAL and the second SEVK; only the third is
            // closed, by D01, this morning.
            b.op = made == 1 ? "SEVK" : "IPTAL";
            b.state = made == 2 ? "K" : "A";
            b.text = made == 1 ? "Kalan miktar ilk araçla sevk edilsin." : "Müşteri vazgeçti.";
            b.writer = o.customer;
            if (b.state == "K") {
                b.closedBy = "D01";
                b.closedAt = d.at(0, 9, 30);
            }
            w.balanceOps.push_back(b);
            ++made;
        }
    }

    // Complementary groups: the four part families of one vehicle block.
    const int blocks = std::max(1, w.products / 16);
    const int groups = std::min(1000, blocks);
    const int step = std::max(1, blocks / groups);
    for (int g = 0; g < groups; ++g) {
        const int first = g * step * 16;
        if (first >= w.products) break;
        ComplementaryGroup cg;
        cg.id = g + 1;
        Product p;
        makeProduct(w.seed, first, p);
        // A product with a vehicle make names the group after make, model and engine; others get a
        // numbered universal name.
        cg.name = p.make >= 0 ? std::string(vehicleMakes()[p.make].name) + " " +
                                    vehicleMakes()[p.make].models[p.model].name + " " + p.engine + " BAKIM SETİ"
                              : std::string("ÜNİVERSAL BAKIM SETİ ") + std::to_string(g + 1);
        // Members are products first, first + 4, first + 8 and first + 12, stopping at the end of
        // the catalogue.
        for (int m = 0; m < 4 && first + m * 4 < w.products; ++m) {
            Product member;
            makeProduct(w.seed, first + m * 4, member);
            cg.members.push_back(member.code);
        }
        w.complementary.push_back(cg);
    }
    // Quick-service packs join the first parts of two vehicle sets, so those
    // parts belong to two groups and their window lists both.
    const size_t sets = w.complementary.size();
    // Up to four packs pairing groups 0 and 1, 2 and 3, and so on; their ids continue after the
    // last set.
    for (size_t g = 0; g + 1 < sets && g < 8; g += 2) {
        ComplementaryGroup cg;
        cg.id = int(sets + g / 2 + 1);
        cg.name = "HIZLI SERVİS PAKETİ " + std::to_string(g / 2 + 1);
        cg.members = {w.complementary[g].members.front(), w.complementary[g + 1].members.front()};
        w.complementary.push_back(cg);
    }
}

// Visits of the last weeks with the payments collected on them: the first 60
// customers (P01's and some of the others'), two to five visits each, never
// today, so a collection recorded today is the day's only one. The demo
// dealer 120 was visited yesterday and paid in cash and by a cheque. A
// generator of its own keeps the rest of the data as it was.
void buildVisits(World& w)
{
    Rng r(subSeed(w.seed, 16, 0));
    const Dates& d = w.dates;
    static const char* kMethods[] = {"Nakit", "Çek", "Senet", "Havale", "K.Kartı", "Taksitli K.Kartı", "Virman"};
    static const char* kNotes[] = {"", "Sipariş görüşüldü.", "Kampanya broşürü bırakıldı.", "İade talebi alındı.",
                                   "Bakiye mutabakatı yapıldı.", "Yeni ürün grubu tanıtıldı."};
    auto visit = [&](const Customer& c, int day) {
        // Arrival between 9:00 and 16:45 on a quarter hour, the stay 15 to 90 minutes.
        const int hour = r.between(9, 16), minute = r.below(4) * 15;
        const int stay = 15 * r.between(1, 6);
        // Departure carries whole hours: an arrival of 16:45 with a 90-minute stay leaves at
        // 18:15.
        Visit v{c.code, d.day(day), d.at(day, hour, minute), d.at(day, hour + (minute + stay) / 60, (minute + stay) % 60),
                kNotes[r.below(6)]};
        w.visits.push_back(v);
        // Zero to two collections per visit.
        const int count = r.below(3);
        for (int k = 0; k < count; ++k) {
            Collection t;
            t.customer = c.code;
            t.day = v.day;
            t.method = kMethods[r.below(7)];
            // Cheques and notes fall due 30 to 120 days after the visit and carry a document
            // number; every other method is due the same day.
            const bool later = t.method == std::string("Çek") || t.method == std::string("Senet");
            t.due = later ? d.day(day + 15 * r.between(2, 8)) : t.day;
            t.amount = 50.0 * r.between(10, 500);
            t.note = later ? fmt("Evrak No: %06d", r.between(1, 999999)) : "";
            t.writer = c.salesman;
            w.collections.push_back(t);
        }
    };
    for (int i = 0; i < 60 && i < int(w.customers.size()); ++i) {
        const Customer& c = w.customers[i];
        std::vector<int> days;
        const int count = r.between(2, 5);
        while (int(days.size()) < count) {
            // Distinct days from 2 to 75 back, so no generated visit falls on today or yesterday;
            // yesterday is left for 120's fixed visit below.
            const int day = -r.between(2, 75);
            if (std::find(days.begin(), days.end(), day) == days.end()) days.push_back(day);
        }
        std::sort(days.begin(), days.end());
        for (int day : days) visit(c, day);
    }
    const Customer& c120 = customerOf(w, "120");
    w.visits.push_back({c120.code, d.day(-1), d.at(-1, 10, 30), d.at(-1, 11, 15), "Ay sonu tahsilatı yapıldı."});
    // Yesterday's cash collection and a cheque falling due 44 days from now, both recorded by
    // 120's salesman.
    w.collections.push_back({c120.code, d.day(-1), "Nakit", d.day(-1), "", c120.salesman, 12500});
    w.collections.push_back({c120.code, d.day(-1), "Çek", d.day(44), "Evrak No: 004512", c120.salesman, 37500});
}

World buildWorld(const DemoOptions& options, QDate today)
{
    World w;
    // At least one product, since many builders draw r.below(w.products).
    w.products = std::max(1, options.products);
    w.seed = options.seed;
    w.dates = Dates(today);
    // The main generator. The order of the build calls below fixes which draws each builder gets,
    // so reordering them changes every later document.
    Rng r(subSeed(options.seed, 10, 0));
    // Writing the products in code order keeps every index keyed by stok_kodu
    // growing at its end, which is what makes a million products fast.
    const auto& bl = brands();
    std::vector<int> byPrefix(bl.size());
    for (int b = 0; b < int(bl.size()); ++b) byPrefix[b] = b;
    // Brands sorted by their code prefix; rank maps each brand to its place in that order.
    std::sort(byPrefix.begin(), byPrefix.end(),
              [&](int a, int b) { return std::string(bl[a].prefix) < std::string(bl[b].prefix); });
    std::vector<int> rank(bl.size());
    for (int k = 0; k < int(byPrefix.size()); ++k) rank[byPrefix[k]] = k;
    std::vector<std::vector<int>> buckets(bl.size());
    // Each product goes to its brand's bucket; the buckets are joined in prefix order and keep
    // index order inside a brand.
    for (int i = 0; i < w.products; ++i) buckets[rank[productBrand(w.seed, i)]].push_back(i);
    w.productOrder.reserve(size_t(w.products));
    for (const auto& bucket : buckets) w.productOrder.insert(w.productOrder.end(), bucket.begin(), bucket.end());
    buildPeople(w, r);
    buildInvoices(w, r);
    // Must follow buildInvoices: it edits 120's latest invoice and appends its pair of moves after
    // the invoice moves.
    addLastYear(w);
    buildOrders(w, r);
    buildStockDocuments(w, r);
    buildCustomerLists(w, r);
    // The two builders with their own generators run last and only read customers and products.
    buildStockHistory(w);
    buildVisits(w);
    Product p;
    // Encoded here, on the calling thread, for the same products and counts pictureCount gives.
    for (int i = 0; i < std::min(w.products, kPictureProducts); ++i) {
        makeProduct(w.seed, i, p);
        for (int k = 1; k <= pictureCount(i); ++k)
            w.pictures[i].push_back(encodePicture(productPicture(p.mainGroup, p.subGroup, p.code, k - 1), p.code, k));
    }
    // The same six scripts demoDataStamp hashes.
    for (const char* name : {":/server/company/schema.sql", ":/server/company/indexes.sql", ":/server/company/views.sql",
                             ":/server/erp/schema.sql", ":/server/erp/indexes.sql", ":/server/erp/views.sql"})
        w.scripts[name] = scriptText(name).toStdString();
    return w;
}

// ---------------------------------------------------------------------------
// Company database
// ---------------------------------------------------------------------------

void writeSettings(SqliteFile& db, const World& w)
{
    // One settings row. The ISK1NAME to ISK7NAME captions label the seven discount columns, and
    // the limit messages quote the amounts SIPARIS_LIMITTUTAR and KARGO_LIMITTUTAR hold.
    db.insertRow("tb_ayarlar", {
        {"ID", 1},
        {"ISKATALOG", 1}, {"KATALOG_NAME", "Online Katalog"}, {"teccat_adres", "qrc:/web/katalog.html"},
        {"DOVIZ_ISVISIBLE", 1}, {"HDOKUM_ISPASSWORD", 0}, {"ISIRSALIYE", 1}, {"FATURA_KILIT", 1},
        {"ISSEPETSORGU", 1}, {"ISPRINTCHECK", 0}, {"TUM_KILIT", 1}, {"ISMINSIPARIS", 1}, {"ISPLSCHANGE", 1},
        {"IS_SIPARISLIMIT", 1}, {"IS_KARGOLIMIT", 1}, {"YASLANDIRMA", 0}, {"IRSALIYE_OZELDIZAYN", 1},
        {"KDVDAHIL", 0}, {"ISSIPARISBAKIYE", 0}, {"WEBOEM", 0}, {"VADE_UYARI", 1}, {"ISBAKIYETAKIBI", 1},
        {"ISKALEMNOT", 1}, {"COKLUCARI", 1}, {"IS_PROJE", 0}, {"IS_AKTARIM", 1}, {"MUADILVARYOK", 1},
        {"EKRAN_KARARTMA", 0}, {"MUADIL_AYRIEKRAN", 1}, {"YOKSA_MUADILGOSTER", 1}, {"IS_COKLUSUBE", 1},
        {"PUAN_AKTIF", 1}, {"PUAN_URUN", 1}, {"MUADILCOKLUEKLEME", 1}, {"SIPARIS_DEGISIM", 1},
        {"SIPARIS_ISKONTODEGISTIREMESIN", 0}, {"SANALPOS_EXTERNAL", 0}, {"IADE_AKTIF", 1},
        {"CEKSENET_BUGUN_UYARI", 1}, {"SEPET_HIZLICARI", 1}, {"AYLIKBORC_GOSTER", 1}, {"ISKAMPANYA", 1},
        {"SEPET_KARSILANABILIR", 1}, {"IS_YOLDASIPMIKTARI", 1}, {"NETSISAKTARIM_YAZDIRMA", 1},
        {"NETSISAKTARIM_HATAGEC", 1}, {"KATALOG_GORUNUM", 0}, {"SANALPOS_ISACTIVE", 1},
        {"PROGRAMMUSTERI_ISPASSIVE", 0}, {"PROGRAMPLASIYER_ISPASSIVE", 0},
        {"SERIOTOGELSIN", "E"}, {"MUHASEBEONAY", "H"}, {"YASLANDIRMACIKSIN", "H"}, {"MUSTERIISIM", "E"},
        {"YURUYENYAZI", "E"}, {"ALTBANNER", "E"}, {"FIYATSEKMESI", "E"}, {"MUADILGELSIN", "E"},
        {"SIPARIS_UYARISI", "E"}, {"USTBANNER", "E"},
        {"VTSUNUCU_ADRES", "localhost"}, {"VTSUNUCU_USER", "erp"}, {"VTSUNUCU_PASSWORD", ""},
        {"vtsunucu_dbase", "DOVANELERP"}, {"WEBADRESI", "https://www.dovanel-demo.com.tr"},
        {"SERINO", "A"}, {"VERSIYON", QStringLiteral(BAYI_VERSION)},
        {"ISK1NAME", "Gen.1"}, {"ISK2NAME", "Gen.2"}, {"ISK3NAME", "Gen.3"}, {"ISK4NAME", "Marka"},
        {"ISK5NAME", "Kmp"}, {"ISK6NAME", "Ek"}, {"ISK7NAME", "Özel"}, {"KMPISKONTOSU", "Kampanya İsk."},
        {"CEPISKNAME", "Cep İsk."},
        {"FATURA_MESAJ", "Hesabınız fatura işlemlerine kapatılmıştır. Lütfen muhasebe ile görüşünüz."},
        {"TUM_MESAJ", "Hesabınız tüm işlemlere kapatılmıştır. Lütfen bölge sorumlunuzla görüşünüz."},
        {"PRG_BASLIK", "DOVANEL OTOMOTİV B2B SİPARİŞ"},
        {"SIPARIS_LIMITMESAJ", "Sipariş tutarı en az 250,00 TL olmalıdır."},
        {"KARGO_LIMITMESAJ", "1.500,00 TL altındaki siparişlerde kargo ücreti alıcıya aittir. Devam edilsin mi?"},
        {"VADE_MESAJ", "Vadesi geçmiş borcunuz bulunmaktadır. Lütfen ödemenizi yapınız."},
        {"PROJE_KODU", ""}, {"AKTARIM_TIPI", "SIPARIS"}, {"DEK_SERINO", "A"},
        {"PRG_BILGI", "Destek: 0212 671 20 00"}, {"IADEURL", "https://iade.dovanel-demo.com.tr/giris"},
        {"STOKBAKIYECAPTION1", "İST"}, {"STOKBAKIYECAPTION2", "ANK"}, {"STOKBAKIYECAPTION3", "İZM"},
        {"STOKBAKIYECAPTION4", "GBZ"},
        // The campaign, announcement and catalogue pages of the demo are the
        // program's own built-in pages.
        {"KAMPANYA_ADRES", "qrc:/web/kampanyalar.html"},
        {"DUYURU_ADRES", "qrc:/web/duyurular.html"},
        {"SANALPOS_WEB_ADRESYENI", "https://pos.dovanel-demo.com.tr/"},
        {"PROGRAMPASSIVE_MESSAGE", "Program bakım nedeniyle geçici olarak kapalıdır."},
        {"SUBE_KODU", "0"}, {"DEPO_KODU", "1"}, {"SUBE_ADI", "İSTANBUL MERKEZ"},
        {"YAZIHIZI", 25}, {"BANNER_SURE", 18}, {"BANNER_TEKRAR", 100}, {"YAZI_TEKRAR", 3}, {"VADE_GECMISGUN", 7},
        {"STOKBAKIYECOLON", 3}, {"SIPARIS_LIMITTUTAR", 250.0}, {"KARGO_LIMITTUTAR", 1500.0},
        {"VADE_ALTLIMIT", 1000.0},
        {"RENK1", 0x00C0FFFF}, {"RENK2", 0x00FFE0C0}, {"RENK3", 0x00C0E0C0},
    });

    // Currency ids 1 to 3; entry 0 of the arrays is unused so the id indexes them directly.
    for (int c = 1; c <= 3; ++c) {
        static const char* codes[] = {"", "USD", "EUR", "GBP"};
        static const char* names[] = {"", "ABD DOLARI", "EURO", "İNGİLİZ STERLİNİ"};
        db.insertRow("TB_DOVIZ", {{"DOVIZ_ID", c}, {"DOVIZ_KODU", codes[c]}, {"DOVIZ_ADI", names[c]},
                                  {"DOVIZ_DEGER", demoRate(c)}, {"TARIH", QString::fromStdString(w.dates.at(0, 9, 30))}});
    }
    for (const Branch& b : kBranches) {
        db.insertRow("TB_SUBELER", {{"SUBE_KODU", b.sube}, {"DEPO_KODU", b.depo}, {"SUBE_ADI", b.name}});
        // Each branch's warehouse, with SIRA equal to the warehouse code.
        db.insertRow("tb_depo", {{"DEPO_KODU", b.depo}, {"DEPO_ADI", b.depotName}, {"SUBE_KODU", b.sube},
                                 {"SIRA", b.depo}, {"KISA_ADI", b.shortName}});
    }
    db.insertRow("tb_depo", {{"DEPO_KODU", 4}, {"DEPO_ADI", "GEBZE ANA DEPO"}, {"SUBE_KODU", 0}, {"SIRA", 4},
                             {"KISA_ADI", "GBZ"}});
    // One row per year, the same three years buildStockHistory covers.
    for (int y = w.dates.year() - 2; y <= w.dates.year(); ++y)
        db.insertRow("TB_STOKTABLO", {{"YIL", y}, {"SIRKET", QStringLiteral("DOVANELERP%1").arg(y)}});
    // Web catalogues of the "Kataloglar" page; the addresses are placeholders
    // a deployment replaces with its suppliers' pages.
    const char* const catalogues[][2] = {
        {"Fren Sistemleri Kataloğu", "https://katalog.example.com/fren"},
        {"Filtre ve Bakım Kataloğu", "https://katalog.example.com/filtre"},
        {"Aydınlatma Kataloğu", "http://katalog.example.net/aydinlatma"},
    };
    int catalogueOrder = 0;
    for (const auto& c : catalogues)
        db.insertRow("tb_katalog", {{"katalogisim", QString::fromUtf8(c[0])}, {"katalogadres", c[1]},
                                    {"SIRA", ++catalogueOrder}});
    // Ticker texts: for everyone, for customers, for dealer 120 alone, for
    // salesmen and for P01 alone; one has run out and one is switched off.
    struct TickerText {
        const char* text;
        int seconds;
        const char* audience;
        const char* customer;
        const char* salesman;
        int fromDay, toDay;  // relative to today; 99: open
        bool active;
    };
    // Audience 'H' is everybody, 'M' customers and 'P' salesmen; CARI_KOD and PLASIYER_KODU narrow
    // a text to one account.
    const TickerText tickerTexts[] = {
        {"Fren balatalarında ay sonuna kadar %15 ek iskonto!", 12, "H", "", "", -5, 25, true},
        {"1.000,00 TL ve üzeri siparişlerde kargo ücretsiz.", 10, "M", "", "", 99, 99, true},
        {"Sayın AKYOL OTOMOTİV, cari mutabakat formunuz e-posta adresinize gönderilmiştir.", 15, "M", "120", "", -2, 10, true},
        {"Ankara deposu ayın son iki günü sayım nedeniyle sevkiyat yapmayacaktır.", 10, "H", "", "", 99, 99, true},
        {"Plasiyer toplantısı cuma günü saat 09:00'da merkez ofiste.", 12, "P", "", "", -1, 6, true},
        {"P01: bölgenizdeki vadesi geçen bakiyeler için ziyaret planınızı güncelleyiniz.", 15, "P", "", "P01", 99, 99, true},
        {"Geçen ayın kampanyası sona ermiştir.", 10, "H", "", "", -40, -10, true},
        {"Taslak duyuru", 10, "H", "", "", 99, 99, false},
    };
    int tickerOrder = 0;
    for (const TickerText& t : tickerTexts)
        db.insertRow("tb_yuruyenyazi",
                     {{"YAZI", QString::fromUtf8(t.text)}, {"SURE", t.seconds}, {"KIME", t.audience},
                      {"CARI_KOD", t.customer}, {"PLASIYER_KODU", t.salesman},
                      {"BASLANGIC", t.fromDay == 99 ? QVariant() : QVariant(QString::fromStdString(w.dates.day(t.fromDay)))},
                      {"BITIS", t.toDay == 99 ? QVariant() : QVariant(QString::fromStdString(w.dates.day(t.toDay)))},
                      {"SIRA", ++tickerOrder}, {"AKTIF", t.active ? 1 : 0}});
    int shipOrder = 0;
    // SIRA starts at 0 here, so the placeholder comes first.
    for (const ShipType& s : kShipTypes)
        db.insertRow("tb_sevktipi", {{"SEVK_TIPI", s.code}, {"SEVK_ACIKLAMA", s.text}, {"SIRA", shipOrder++},
                                     {"PLASIYER", "E"}, {"MUSTERI", s.customers ? "E" : "H"}});
}

void writeReferenceData(SqliteFile& db, const World& w)
{
    int sira = 0;
    // SIRA counts from 1 in the brands' order.
    for (const Brand& b : brands())
        db.insertRow("tb_marka", {{"MARKA", b.name}, {"KISA_KOD", b.prefix}, {"ULKE", b.country},
                                  {"DOVIZ_ID", b.currency}, {"SIRA", ++sira}});
    sira = 0;
    // Main groups at level 1, their subgroups at level 2 under UST_GRUP_KODU, then vehicle classes
    // at level 3 without a parent.
    for (const MainGroup& g : mainGroups()) {
        db.insertRow("tb_stokgrup", {{"GRUP_KODU", g.code}, {"GRUP_ADI", g.name}, {"SEVIYE", 1}, {"SIRA", ++sira}});
        int sub = 0;
        for (const SubGroup& s : g.subs)
            db.insertRow("tb_stokgrup", {{"GRUP_KODU", s.code}, {"GRUP_ADI", s.name}, {"SEVIYE", 2},
                                         {"UST_GRUP_KODU", g.code}, {"SIRA", ++sub}});
    }
    sira = 0;
    for (const auto& [code, name] : vehicleClasses())
        db.insertRow("tb_stokgrup", {{"GRUP_KODU", code}, {"GRUP_ADI", name}, {"SEVIYE", 3}, {"SIRA", ++sira}});
    const auto& makes = vehicleMakes();
    for (int m = 0; m < int(makes.size()); ++m) {
        db.insertRow("tb_aracmarka", {{"ARACMARKA_ID", m + 1}, {"MARKA", makes[m].name}, {"SIRA", m + 1}});
        for (int k = 0; k < int(makes[m].models.size()); ++k) {
            const VehicleModel& vm = makes[m].models[k];
            // A model whose yearTo is 0 gets a NULL YIL_SON.
            db.insertRow("tb_aracmodel", {{"ARACMODEL_ID", vehicleModelId(m, k)}, {"ARACMARKA_ID", m + 1},
                                          {"MODEL", vm.name}, {"YIL_BAS", vm.yearFrom},
                                          {"YIL_SON", vm.yearTo ? QVariant(vm.yearTo) : QVariant()}});
        }
    }
    for (const Condition& c : kConditions)
        db.insertRow("tb_kosul", {{"KOSUL_KODU", c.code}, {"ACIKLAMA", c.name}, {"ISK1", c.isk1},
                                  {"ISK2", c.isk2}, {"ISK3", c.isk3}, {"VADE_GUNU", c.days}});
    // One prepared statement reused for every row; each chain binds six values and runs.
    SqliteStatement disc = db.insert("tb_kosuliskonto", "KOSUL_KODU,MARKA,GRUP_KODU,ISK4,ISK6,ISK7");
    for (const auto& [key, isk4] : w.brandDiscount)
        disc.text(key.first).text(brands()[key.second].name).text("").real(isk4).real(0).real(0).run();
    const Dates& d = w.dates;
    // writeProducts uses a product's campaign number as KAMPANYA_ID, so ids 1 to 3 are the ones
    // its detail rows refer to; id 2 is the campaign whose products carry a net price.
    db.insertRow("tb_kampanya", {{"KAMPANYA_ID", 1}, {"ACIKLAMA", "KIŞ BAKIM KAMPANYASI"}, {"TIPI", 2},
                                 {"BASLAMA", QString::fromStdString(d.day(-20))},
                                 {"BITIS", QString::fromStdString(d.at(40, 23, 59, 59))}});
    db.insertRow("tb_kampanya", {{"KAMPANYA_ID", 2}, {"ACIKLAMA", "FREN SİSTEMLERİNDE NET FİYAT"}, {"TIPI", 1},
                                 {"BASLAMA", QString::fromStdString(d.day(-10))},
                                 {"BITIS", QString::fromStdString(d.at(20, 23, 59, 59))}});
    db.insertRow("tb_kampanya", {{"KAMPANYA_ID", 3}, {"ACIKLAMA", "FİLTRE GÜNLERİ"}, {"TIPI", 2},
                                 {"BASLAMA", QString::fromStdString(d.day(-5))},
                                 {"BITIS", QString::fromStdString(d.at(25, 23, 59, 59))}});
}

// JPEG when the writer is there, else PNG (the strips read either).
QByteArray bannerBytes(const QImage& image)
{
    // Checked once per process; the supported formats do not change while it runs.
    static const bool jpeg = QImageWriter::supportedImageFormats().contains("jpeg");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 85 for JPEG; −1 leaves PNG at its default.
    image.save(&buffer, jpeg ? "JPG" : "PNG", jpeg ? 85 : -1);
    return bytes;
}

// The search page's banners and the footer strip. Left: eleven shown now
// (two pages of the loader), one of them ending today, and one that ended
// yesterday; right: three; footer: five. "A" entries search products the
// demo catalogue has, "W" entries open the distributor's pages.
void writeBanners(SqliteFile& db, const World& w)
{
    const Dates& d = w.dates;
    struct Entry {
        const char* konum;  // nullptr: footer
        const char* title;
        const char* subtitle;
        const char* islink;
        const char* text;
        const char* brand;
        const char* link;
        int endDay;  // relative to today; the end is at 23:59 of that day, at 00:30 for today
    };
    // Left entries are 345 × 152 pictures, footer entries 1280 × 60.
    const Entry entries[] = {
        {"L", "FREN SISTEMLERI", "KORVAN KALITESIYLE", "A", "FREN", "KORVAN", "", 30},
        {"L", "FREN DISKLERI", "TUM MARKALAR", "A", "DISK", "", "", 45},
        {"L", "TELSAR AKU", "UZUN OMURLU", "A", "", "TELSAR", "", 60},
        {"L", "KIS KAMPANYASI", "KAMPANYALAR ICIN TIKLAYIN", "W", "", "", "https://www.dovanel-demo.com.tr/kampanyalar", 40},
        {"L", "FILTRE GUNLERI", "BUGUN SON GUN", "A", "FILTRE", "", "", 0},
        {"L", "AMORTISORLER", "YOL TUTUSU", "A", "AMORTISOR", "", "", 90},
        {"L", "DUYURULAR", "YENI URUNLER", "W", "", "", "https://www.dovanel-demo.com.tr/duyurular", 90},
        {"L", "SALINCAK", "ON DUZEN", "A", "SALINCAK", "", "", 90},
        {"L", "DOVANEL B2B", "7/24 SIPARIS", "", "", "", "", 120},
        {"L", "ROTIL VE ROT BASI", "DIREKSIYON", "A", "ROT", "", "", 120},
        {"L", "TERMOSTAT", "SOGUTMA SISTEMI", "A", "TERMOSTAT", "", "", 120},
        {"L", "YAZ KAMPANYASI", "SONA ERDI", "A", "FREN", "", "", -1},
        {"R", "FARLAR", "AYDINLATMA", "A", "FAR", "", "", 60},
        {"R", "IADE", "IADE ISLEMLERI", "W", "", "", "https://iade.dovanel-demo.com.tr/giris", 60},
        {"R", "DEBRIYAJ SETI", "", "A", "DEBRIYAJ", "", "", 60},
        {nullptr, "DOVANEL OTOMOTIV - YEDEK PARCADA GUVEN", "", "W", "", "", "https://www.dovanel-demo.com.tr", 365},
        {nullptr, "FREN SISTEMLERINDE NET FIYAT", "", "A", "FREN", "", "", 20},
        {nullptr, "KARGO 1500 TL UZERI UCRETSIZ", "", "", "", "", "", 60},
        {nullptr, "KORVAN URUNLERI STOKTA", "", "A", "", "KORVAN", "", 60},
        {nullptr, "KAMPANYALAR", "", "W", "", "", "https://www.dovanel-demo.com.tr/kampanyalar", 60},
    };
    int variant = 0;
    for (const Entry& e : entries) {
        const bool footer = e.konum == nullptr;
        const QImage picture = footer ? bannerPicture(1280, 60, e.title, e.subtitle, variant)
                                      : bannerPicture(345, 152, e.title, e.subtitle, variant);
        // variant rises with every entry, so neighbouring pictures differ.
        ++variant;
        std::vector<std::pair<const char*, QVariant>> row = {
            {"RESIM", bannerBytes(picture)},
            {"ARAMATEXT", e.text},
            {"MARKA", e.brand},
            {"LINK", e.link},
            {"ISLINK", e.islink},
            {"BASLAMA_ZAMANI", QString::fromStdString(d.day(-10))},
            {"BITIS_ZAMANI", QString::fromStdString(e.endDay == 0 ? d.at(0, 0, 30) : d.at(e.endDay, 23, 59, 59))},
        };
        // Only side banners have a KONUM column; footer rows leave it out.
        if (!footer)
            row.push_back({"KONUM", e.konum});
        db.insertRow(footer ? "TB_FOOTER" : "TB_BANNER", row);
    }
}

void writeProfile(SqliteStatement& st, bool customer, int variant)
{
    // kl_baslik, kl_carpan, kl_iskcarpan, then the 32 flags in schema order.
    st.text("SATIŞ FİYATINIZ").real(customer ? 1.25 : 1.0).real(0);
    static const char* flags[] = {"resim", "stok_kodu", "stok_adi", "marka", "arac", "ureticikodu", "muadil",
                                  "stoknot", "tamamlayici", "birim", "min_siparisadet", "KOLIADEDI", "stok_durumu",
                                  "bakiye", "kampanya", "liste_fiyati", "kampanya_fiyati", "dovizfiat", "doviztipi",
                                  "isk1", "isk2", "isk3", "isk4", "isk5", "isk6", "isk7", "net_maliyet",
                                  "kdv_dahil_net_maliyet", "sizin_fiyatiniz", "isk_fiat", "rafkodu", "TedarikciDurum"};
    // Bound in kProfileColumns order after the three leading values. Customers whose index leaves
    // 4 modulo 5 also lose the vehicle and stock-note columns, so every fifth profile differs.
    for (const char* f : flags) {
        const std::string n = f;
        int v = 1;
        if (customer) {
            if (n == "dovizfiat" || n == "doviztipi") v = 2;               // withheld from dealers
            else if (n == "kampanya_fiyati" || n == "isk_fiat" || n == "isk6" || n == "isk7") v = 0;
            else if (variant % 5 == 4 && (n == "arac" || n == "stoknot")) v = 0;
        }
        st.integer(v);
    }
}

// Must name the same columns in the same order writeProfile binds: three leading values, then the
// 32 flags. Both writePeople statements append it.
const char* kProfileColumns =
    "kl_baslik,kl_carpan,kl_iskcarpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,kl_ureticikodu,"
    "kl_muadil,kl_stoknot,kl_tamamlayici,kl_birim,kl_min_siparisadet,KL_KOLIADEDI,kl_stok_durumu,kl_bakiye,"
    "kl_kampanya,kl_liste_fiyati,kl_kampanya_fiyati,kl_dovizfiat,kl_doviztipi,kl_isk1,kl_isk2,kl_isk3,kl_isk4,"
    "kl_isk5,kl_isk6,kl_isk7,kl_net_maliyet,kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz,kl_isk_fiat,kl_rafkodu,"
    "kl_TedarikciDurum";

void writePeople(SqliteFile& db, const World& w)
{
    const Dates& d = w.dates;
    const std::string cols =
        std::string("cari_kod,CARI_ISIM,ADRES1,IL,ILCE,TEL1,EMAIL,VERGI_DAIRESI,VERGI_NO,PLASIYER_KODU,"
                    "KOSUL_KODU,GRUBU,KOD1,CARI_DURUMU,AYNICARI,IS_KARGOLIMIT,CARICARPAN,RISK_LIMITI,VADE_GUNU,"
                    "ODEME_YONLENDIR,KAYIT_TARIHI,sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,"
                    "sifre10,sifre11,sifre12,") + kProfileColumns;
    SqliteStatement cari = db.insert("tb_carisabit", cols.c_str());
    SqliteStatement term = db.insert("tb_caridetay", "cari_kod,terminalno,ACIKLAMA,SIPARIS_GECME,ARAMA_YAPSIN,"
                                                     "HAREKET_GORME,POS_KULLANIM,MIKTAR_GOSTERME");
    int n = 0;
    for (const Customer& c : w.customers) {
        cari.text(c.code).text(c.name).text(c.address).text(c.city).text(c.district).text(c.phone).text(c.email)
            .text(c.taxOffice).text(c.taxNo).text(c.salesman).text(c.condition).text(c.group).text(c.region)
            .text(c.state).text(c.sameOwner).integer(c.cargoLimit).real(1.0).real(c.riskLimit)
            .integer(conditionOf(c.condition).days).text(c.payFirst ? "E" : "H").text(d.day(-800 + n));
        // Twelve password columns: the customer's terminal digests first, NULL in the rest.
        for (int t = 0; t < 12; ++t) t < int(c.passwords.size()) ? cari.text(c.passwords[t]) : cari.null();
        writeProfile(cari, true, n);
        cari.run();
        // Terminal 1 is MERKEZ with HAREKET_GORME and POS_KULLANIM on; a second terminal is TEZGAH
        // with both off.
        for (int t = 1; t <= c.terminals; ++t)
            term.text(c.code).integer(t).text(t == 1 ? "MERKEZ" : "TEZGAH").integer(1).integer(1)
                .integer(t == 1).integer(t == 1).integer(0).run();
        ++n;
    }

    const std::string scols =
        std::string("plasiyer_giris_kodu,sifre,PLASIYER_KODU,PLASIYER_ADI,KULLANICITIPI,ticariset_user,"
                    "ticariset_password,ISK_ISACTIVE,ISKKISIT_ISACTIVE,PLSKISIT,SIPARIS_MESSAGE,POS_MESSAGE,"
                    "ISOZELFIYAT,IADEYETKI,CEPTEL,EMAIL,") + kProfileColumns;
    SqliteStatement pls = db.insert("tb_plasiyer", scols.c_str());
    // Every staff login shares this one digest.
    const std::string pass = md5Hex("1234");
    for (const Staff& s : w.staff) {
        pls.text(s.login).text(pass).textOrNull(s.salesmanCode).text(s.name).integer(s.type).text("NETSIS").text("")
            .integer(s.pocketDiscount).integer(s.pocketLimit).text(s.restriction).integer(s.orderAlerts)
            .integer(s.posAlerts).integer(s.specialPrice).text(s.returnRole).text(s.phone).text(s.email);
        writeProfile(pls, false, 0);
        pls.run();
    }

    // Balances as the ERP movements give them.
    std::map<std::string, std::pair<double, double>> totals;
    std::map<std::string, double> overdue;
    const std::string today = d.day(0);
    for (const AccountMove& m : w.moves) {
        totals[m.account].first += m.debit;
        totals[m.account].second += m.credit;
    }
    for (const auto& [account, t] : totals) {
        // What is overdue: the balance less the debits not yet due.
        double notDue = 0;
        // A debit is not yet due when its due date is today or later; the fixed-width date strings
        // compare in date order.
        for (const AccountMove& m : w.moves)
            if (m.account == account && m.debit > 0 && m.dueDate >= today) notDue += m.debit;
        // Overdue is debits less credits less the not-yet-due debits, never below 0: debits 1000
        // with 600 not due and credits 300 give 100.
        overdue[account] = std::max(0.0, round2(t.first - t.second - notDue));
    }
    SqliteStatement bal = db.insert("tb_caribakiye", "cari_kod,BORC,ALACAK,VADESI_GECMIS,GUNCELLEME");
    for (const Customer& c : w.customers) {
        // A customer without moves reads a zero pair, which operator[] inserts.
        const auto t = totals[c.code];
        bal.text(c.code).real(round2(t.first)).real(round2(t.second)).real(overdue[c.code]).text(d.at(0, 6, 0)).run();
    }
}

void writeProducts(SqliteFile& db, const World& w, const std::function<void(const QString&)>& progress)
{
    const Dates& d = w.dates;
    SqliteStatement stok = db.insert(
        "tb_stoksabit",
        "stok_kodu,Stok_adi,ARAMA_KODU,URETICI_KODU,MARKA,GRUP_KODU,ALT_GRUP_KODU,ALT_GRUP2_KODU,KOD_1,KOD_2,"
        "KOD_3,KULL1S,ARAC_MARKA,OLCU_BR1,BR1_PAYDA,BR2_PAYDA,KDV_ORANI,DOVIZ_ID,SATIS_FIAT1,SATIS_FIAT2,"
        "ONCEKI_FIAT,FIAT_DEGISIM_TARIHI,alis_fiat1,ALIS_FIAT2,ASGARI_STOK,AZAMI_STOK,MUADILID,ONCEKI_KOD,"
        "ISKONTO_KISIT,STOKPUAN,STOK_NOTU,UYARI,YENI,FIRSAT,SIPARISLE,ARAYINIZ,RENK,RESIM_SAYISI,KAYIT_TARIHI");
    SqliteStatement depo = db.insert("tb_stokdepo", "stok_kodu,DEPO_KODU,BAKIYE,YOLDAKI,MALKABUL,GIRIS_MIK,CIKIS_MIK");
    SqliteStatement oem = db.insert("tb_stokoem", "stok_kodu,OEM_KODU,OEM_ARAMA,ARAC_MARKA");
    SqliteStatement arac = db.insert("tb_stokarac", "stok_kodu,ARACMODEL_ID,MOTOR");
    SqliteStatement fab = db.insert("tb_tedarikcistok", "stok_kodu,MIKTAR,TEDARIK_GUN,ACIKLAMA,GUNCELLEME");
    SqliteStatement kmp = db.insert("tb_kampanyadetay", "KAMPANYA_ID,stok_kodu,NET_FIYAT,ISKONTO_ORANI,MIN_MIKTAR");
    const std::string factoryUpdate = d.at(0, 7, 0);
    const auto& brandList = brands();

    Product p;
    int done = 0;
    // Rows go out in productOrder, the stock-code order built in buildWorld.
    for (int i : w.productOrder) {
        // One Product object is refilled for each index.
        makeProduct(w.seed, i, p);
        stok.text(p.code).text(p.name).text(p.searchCode).text(p.oem).text(p.brandName).text(p.groupCode)
            .text(p.subGroupCode).text(p.classCode).textOrNull(p.position).text(p.supplierPart)
            .text(brandList[p.brand].country).text(p.shelf).text(p.vehicleText).text(p.unit).real(p.minOrder)
            .real(p.carton).real(p.vat).integer(p.currency).real(p.price)
            .real(p.campaign == 2 ? p.campaignValue : 0.0).real(p.previousPrice);
        // A product whose price never changed gets a NULL change date.
        p.priceChangedDaysAgo >= 0 ? stok.text(d.at(-p.priceChangedDaysAgo, 8, 0)) : stok.null();
        // ALIS_FIAT2 is the purchase price plus 4 %, rounded to cents.
        stok.real(p.purchasePrice).real(round2(p.purchasePrice * 1.04)).real(p.minStock).real(p.maxStock)
            .integer(p.equivalenceGroup).textOrNull(p.previousCode).real(p.discountLimit).real(p.points)
            .textOrNull(p.note).textOrNull(p.warning).text(p.isNew ? "E" : "H").text(p.opportunity ? "E" : "H")
            .text(p.onOrderOnly ? "E" : "H").text(p.callUs ? "E" : "H").integer(p.rowColour)
            .integer(pictureCount(i)).text(d.day(-p.createdDaysAgo)).run();
        for (int wh = 0; wh < 4; ++wh) {
            // Warehouses 1 to 3 always get a row; warehouse 4 only when the product has it.
            if (wh == 3 && !p.hasWarehouse4) continue;
            depo.text(p.code).integer(wh + 1).real(p.balance[wh]).real(p.onTheWay[wh]).real(p.atReceipt[wh])
                .real(p.totalIn[wh]).real(p.totalOut[wh]).run();
        }
        for (const auto& [number, make] : p.oems) {
            // The OEM number beside the search form codeSearchForm derives from it.
            oem.text(p.code).text(number).text(codeSearchForm(number)).text(make).run();
        }
        if (p.make >= 0) arac.text(p.code).integer(vehicleModelId(p.make, p.model)).text(p.engine).run();
        if (p.factory > 0)
            fab.text(p.code).real(p.factory).integer(p.supplyDays)
                .text(fmt("Fabrika stoğu %d gün içinde sevk edilir.", p.supplyDays)).text(factoryUpdate).run();
        // Type 2 writes its net price, the other types their discount rate; the minimum order is
        // the campaign's minimum.
        if (p.campaign) {
            kmp.integer(p.campaign).text(p.code).real(p.campaign == 2 ? p.campaignValue : 0.0)
                .real(p.campaign == 2 ? 0.0 : p.campaignValue).real(p.minOrder).run();
        }
        // Progress is reported every 100000 products, so catalogues below that size report nothing
        // here.
        if (progress && ++done % 100000 == 0)
            progress(QStringLiteral("Ürünler: %1 / %2").arg(done).arg(w.products));
    }
}

void writeDocuments(SqliteFile& db, const World& w)
{
    // Baskets, watch list, complementary groups.
    SqliteStatement sepet = db.insert("tb_sepet", "cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,"
                                                  "cep_isk,kayit_id,sp_not,OZELFIYAT,sp_onay,kayit_zamani");
    for (const BasketLine& b : w.baskets)
        // A customer's line has an empty salesman code, as the client writes it.
        sepet.text(b.customer).text(b.code).real(b.qty).text(b.bySalesman).text(b.salesman).integer(b.terminal)
            .real(b.pocket).text(b.writer).text(b.note).real(b.special).integer(b.ticked).text(b.time).run();
    SqliteStatement takip = db.insert("tb_stoktakiplistesi", "CARI_KODU,STOK_KODU,MIKTAR,onay,PLASIYER_KODU,KAYIT_ZAMANI");
    for (const WatchEntry& e : w.watch)
        takip.text(e.customer).text(e.code).real(e.qty).integer(0).textOrNull(customerOf(w, e.customer).salesman)
            .text(e.time).run();
    SqliteStatement grp = db.insert("tb_tamamlayici_urun", "tamamlayici_id,aciklama");
    SqliteStatement member = db.insert("tb_tamamlayici_urundetay", "tamamlayici_id,stok_kodu");
    for (const ComplementaryGroup& g : w.complementary) {
        // Each group row is followed by its member rows under the same id.
        grp.integer(g.id).text(g.name).run();
        for (const std::string& code : g.members) member.integer(g.id).text(code).run();
    }

    // Orders.
    SqliteStatement sip = db.insert(
        "tb_siparis",
        "siparis_no,cari_kodu,kayit_carikodu,tarih,plasiyermi,plasiyer_kodu,terminal_no,kosul_kodu,siparis_not,"
        "SEVKTIPI,SEVKFIRMA,SUBE_KODU,DEPO_KODU,ISNAKLIYE,NAKLIYE_TUTAR,vade,brut_toplam,iskonto,kdv,genel_toplam,"
        "genel_isk1o,genel_isk2o,genel_isk3o,genel_isk1t,genel_isk2t,genel_isk3t,muhasebe_onay,onaylayan,"
        "onaylanmis,onay_tarih,kilitli,kilit_sifre,kilit_aciklama,kilit_kullanici,entegre,entegre_no,aktaran,"
        "siparis_yanit,HATAACK,GONDEREN_ID");
    SqliteStatement det = db.insert(
        "tb_siparisdetay",
        "siparis_no,sira,cari_kodu,stok_kodu,miktar,brutfiyat,isk1,isk2,isk3,isk4,isk5,isk6,kdv_orani,netfiyat,"
        "DEPO_KODU,sp_not,KAYIT_ID,GONDEREN_ID");
    SqliteStatement temp = db.insert("tb_siparis_temp", "siparis_no,cari_kodu,stok_kodu,miktar");
    for (const Order& o : w.orders) {
        const Customer& c = customerOf(w, o.customer);
        // kayit_carikodu repeats the customer; entegre is 'E' just for transferred orders, and
        // NAKLIYE_TUTAR is 150 when freight is set.
        sip.integer(o.no).text(o.customer).text(o.customer).text(o.date).text(o.salesmanWrote ? "E" : "H")
            .textOrNull(o.salesman).integer(o.terminal).text(c.condition).textOrNull(o.note).text(o.balanceTracking)
            .text(o.shipType).integer(o.branch).integer(o.depot).integer(o.freight).real(o.freight ? 150.0 : 0.0)
            .integer(o.payDays).real(o.gross).real(o.discount).real(o.vat).real(o.total).real(o.general[0])
            .real(o.general[1]).real(o.general[2]).real(o.generalAmount[0]).real(o.generalAmount[1])
            .real(o.generalAmount[2]).text(o.accounting).textOrNull(o.approver).text(o.status)
            .textOrNull(o.transferDate).text(o.locked).textOrNull(o.lockPassword).textOrNull(o.lockReason)
            .textOrNull(o.lockUser).text(o.status == "E" ? "E" : "H").textOrNull(o.erpNo).textOrNull(o.transferredBy)
            .textOrNull(o.reply).textOrNull(o.error).text(o.sender).run();
        int sira = 0;
        for (const Line& l : o.lines) {
            det.integer(o.no).integer(++sira).text(o.customer).text(l.code).real(l.qty).real(l.gross);
            for (double v : l.isk) det.real(v);
            // KAYIT_ID and GONDEREN_ID of each line both carry the order's sender.
            det.real(l.vat).real(l.net).integer(l.depot).textOrNull(l.note).text(o.sender).text(o.sender).run();
            // tb_siparis_temp gets the open remainder of transferred lines: 5 ordered and 2
            // delivered give 3; fully delivered lines get no row.
            if (o.status == "E" && l.qty > l.delivered)
                temp.integer(o.no).text(o.customer).text(l.code).real(l.qty - l.delivered).run();
        }
    }
    SqliteStatement ops = db.insert("tb_siparisbakiyeislem",
                                    "cari_kod,islem_tarih,stok_kodu,siparis_no,kalan_miktar,islem,durum,ACIKLAMA,"
                                    "KAYITID,TERMINALNO,kapatan_kullanici,kapatma_tarihi");
    for (const BalanceOp& b : w.balanceOps)
        ops.text(b.customer).text(b.date).text(b.code).text(b.erpNo).real(b.remaining).text(b.op).text(b.state)
            .text(b.text).text(b.writer).integer(b.terminal).textOrNull(b.closedBy).textOrNull(b.closedAt).run();

    // Visits and collections.
    SqliteStatement ziyaret = db.insert("TB_ZIYARET", "cari_kod,tarih,giristarih,cikistarih,notlar");
    for (const Visit& v : w.visits)
        ziyaret.text(v.customer).text(v.day).text(v.arrival).text(v.departure).textOrNull(v.note).run();
    SqliteStatement tahsilat = db.insert(
        "TB_TAHSILATLISTESI", "TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,TL_NOT,TL_KAYDEDEN");
    for (const Collection& t : w.collections)
        tahsilat.text(t.customer).text(t.day).text(t.method).text(t.due).real(t.amount).textOrNull(t.note)
            .text(t.writer).run();

    // SIPARIS continues from the highest generated order number; the other counters start at 0.
    db.insertRow("tb_sayac", {{"ADI", "SIPARIS"}, {"DEGER", w.lastOrderNo}});
    db.insertRow("tb_sayac", {{"ADI", "ODEME"}, {"DEGER", 0}});
    db.insertRow("tb_sayac", {{"ADI", "IADE"}, {"DEGER", 0}});
}

// The periodic pop-up's picture: a poster of a tinted sky, a red ribbon and
// three discs, drawn pixel by pixel (no font system needed).
QByteArray messagePicture()
{
    const int width = 360, height = 220;
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The shade runs from 150 at the top to 239 at the bottom row.
            const int shade = 150 + 90 * y / height;
            QRgb c = qRgb(shade / 3, shade / 2 + 40, shade);
            if (y >= 28 && y < 64)
                c = qRgb(200, 24, 32);  // ribbon
            // Diagonal stripes every 40 pixels below the ribbon, lightened by 20; blue is capped
            // at 255, and red and green stay far below it.
            if ((x + y) % 40 < 2 && y >= 64)
                c = qRgb(qRed(c) + 20, qGreen(c) + 20, qMin(255, qBlue(c) + 20));
            img.setPixel(x, y, c);
        }
    // Each disc is centre x, centre y and radius.
    const int centres[][3] = {{80, 140, 38}, {180, 150, 46}, {280, 140, 38}};
    for (const auto& d : centres)
        for (int y = d[1] - d[2]; y <= d[1] + d[2]; ++y)
            for (int x = d[0] - d[2]; x <= d[0] + d[2]; ++x) {
                const int dx = x - d[0], dy = y - d[1];
                const int r2 = dx * dx + dy * dy;
                // Points inside the radius are filled, the outer five-pixel ring darker. Every
                // disc lies inside the picture: the middle one spans rows 104 to 196 of 220.
                if (r2 <= d[2] * d[2])
                    img.setPixel(x, y, r2 >= (d[2] - 5) * (d[2] - 5) ? qRgb(255, 200, 40) : qRgb(255, 236, 150));
            }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Always PNG.
    img.save(&buffer, "PNG");
    return png;
}

// Pop-up messages, salesman notices, search-word corrections.
void writeNotices(SqliteFile& db, const World& w)
{
    // Periodic messages: a text for everybody that repeats hourly, a
    // picture for everybody, and a text for salesman P01 only.
    db.insertRow("tb_reklam", {{"INCKEYNO", 101}, {"TIP", "M"}, {"YERI", "P"}, {"TEKRAR_DAKIKA", 60},
                               {"ACIKLAMA", "Fren balatalarında ay sonuna kadar %15 ek iskonto. "
                                            "Siparişlerinizi sepetinizden hemen gönderebilirsiniz."}});
    // The picture message stores the drawn poster as a blob.
    db.insertRow("tb_reklam", {{"INCKEYNO", 102}, {"TIP", "R"}, {"YERI", "P"}, {"RESIM", messagePicture()},
                               {"ACIKLAMA", "Bahar kampanyası afişi"}});
    db.insertRow("tb_reklam", {{"INCKEYNO", 103}, {"TIP", "M"}, {"YERI", "P"}, {"PLASIYER_KODU", "P01"},
                               {"ACIKLAMA", "Bölge toplantısı cuma 09:30'da merkez ofiste yapılacaktır."}});

    // Each notice runs from day from to day to, relative to today.
    const auto notice = [&](int no, const char* title, const char* text, int from, int to) {
        db.insertRow("tb_plasiyerbildirim",
                     {{"INCKEYNO", no}, {"BASLIK", title}, {"ACIKLAMA", text},
                      {"BASLANGIC", QString::fromStdString(w.dates.day(from))},
                      {"BITIS", QString::fromStdString(w.dates.day(to))}});
    };
    notice(1, "Hedef", "Bu ay bölge satış hedefi 1.250.000 TL; kalan gün sayısına göre günlük ziyaretlerinizi planlayınız.",
           -10, 20);
    notice(2, "Tahsilat", "Vadesi 30 günü geçen cariler için tahsilat listesini cuma gününe kadar tamamlayınız.", -3, 4);
    notice(3, "Kampanya", "Filtre grubunda 10 adet üzeri siparişlerde ek %5 iskonto uygulanmaktadır.", -1, 30);
    // Notice 4 ended five days ago.
    notice(4, "Duyuru", "Geçen ayın prim listesi yayımlandı; itirazlar en geç ay sonuna kadar iletilmelidir.", -40, -5);

    // Stored folded, as the correction screen writes them.
    const char* const words[][2] = {
        {"AMORTISOR", "AMARTISOR, AMORTIZOR, AMORTSOR"},
        {"BALATA", "BALATS, BALETA, BLATA"},
        {"BUJI", "BUJJI, BUCI"},
        {"DEBRIYAJ", "DEBRIAJ, DEBRYAJ"},
        {"FILTRE", "FILITRE, FLTRE"},
        {"RADYATOR", "RADIATOR, RADYOTOR"},
        {"ROTIL", "ROTILL, ROTUL"},
        {"SAFT", "SAFF, SHAFT"},
        {"TRIGER", "TIRIGER, TRIGGER"},
    };
    // A correct word beside its comma-separated misspellings.
    for (const auto& word : words)
        db.insertRow("tb_robot", {{"d_kelime", word[0]}, {"y_kelime", word[1]}});
}


// Settings for one writer filling a new file: no journal, no syncing, large
// pages (they cut the B-tree work of the load by about a quarter) and a cache
// big enough for the secondary index builds.
// Card payments through the payment site: receipts of dealer 120 (the newest
// not yet announced to the order desk), payments of other customers for the
// salesmen's report, one declined attempt, and the second payment site.
void writeCardPayments(SqliteFile& db, const World& w)
{
    const Dates& d = w.dates;
    struct Payment {
        const char* customer;
        int day, hour, minute;
        const char* bank;
        int instalments;
        const char* holder;
        const char* phone;
        const char* card;  // masked as the site reports it
        double amount;
        bool threeD, ok, announced;
    };
    // Dealer 120's third payment is the declined one without 3-D; its fourth, yesterday's, is the
    // one not yet announced.
    const Payment payments[] = {
        {"120", -41, 10, 12, "GARANTİ BBVA", 1, "MEHMET AKYOL", "0532 411 20 20", "540061******4127", 4850.00, true, true, true},
        {"120", -17, 15, 40, "YAPI KREDİ", 3, "MEHMET AKYOL", "0532 411 20 20", "450634******8803", 12500.00, true, true, true},
        {"120", -3, 9, 5, "İŞ BANKASI", 1, "AYŞE AKYOL", "0533 218 44 10", "418342******0459", 1275.50, false, false, true},
        {"120", -1, 11, 26, "İŞ BANKASI", 6, "AYŞE AKYOL", "0533 218 44 10", "418342******0459", 7320.75, true, true, false},
        {"121", -9, 14, 2, "AKBANK", 2, "HASAN KAYA", "0541 300 12 12", "435508******3361", 3100.00, true, true, true},
        {"122", -5, 16, 48, "GARANTİ BBVA", 1, "SELİM ÖZ", "0505 661 73 73", "540061******9015", 940.25, false, true, true},
        {"160", -12, 13, 30, "ZİRAAT BANKASI", 4, "EMRE ŞAHİN", "0544 190 90 91", "528208******2208", 6480.00, true, true, true},
    };
    SqliteStatement st = db.insert("tb_snlps_KrediKartiOdeme",
                                   "CARI_KOD,ISLEMTARIHI,BANKAADI,TAKSITSAYISI,KARTUZERINDEKIISIM,CepTelefonu,ONAYKODU,"
                                   "ISLEMNO,KARTNO,TUTAR,KOMISYONLUTUTAR,IPADRES,IS3D,BASARILI,BILDIRILDI");
    int n = 0;
    for (const Payment& p : payments) {
        // Instalments carry the bank's commission, 1.5 % a month after the first.
        const double charged = round2(p.amount * (1.0 + 0.015 * (p.instalments - 1)));
        st.text(p.customer).text(d.at(p.day, p.hour, p.minute)).text(p.bank).integer(p.instalments).text(p.holder)
            .text(p.phone);
        // Approval codes only for successful payments; the declined one gets NULL.
        p.ok ? st.text(fmt("%06d", 318204 + n * 7919 % 600000)) : st.null();
        // Transaction numbers and IP addresses are derived from the row index, so each row
        // differs.
        st.text(fmt("SP%08d", 24001730 + n * 37)).text(p.card).real(p.amount).real(charged)
            .text(fmt("85.105.%d.%d", 12 + n, 34 + 3 * n)).integer(p.threeD).integer(p.ok).integer(p.announced).run();
        ++n;
    }
    // The second payment site, active.
    db.insert("tb_snlps_DigerOdemeSistemleri", "SISTEM_ADI,URL,ISAKTIF")
        .text("TELEODEME").text("https://teleodeme.dovanel-demo.com.tr/").integer(1).run();
}

// The salesman tools: the representative cards of salesmen P01..P05 (P06
// has none), searches of P01's customers over the last days and two of them
// connected now (121 and 122; 120's login of yesterday is closed).
void writeSalesmanTools(SqliteFile& db, const World& w)
{
    const Dates& d = w.dates;
    for (const Staff& s : w.staff) {
        // Only salesmen, and not P06, get a card; D01 is type 2 and is skipped.
        if (s.type != 1 || s.login == "P06") continue;
        db.insertRow("TB_PLSKAYIT", {{"KOD", QString::fromStdString(s.salesmanCode)},
                                     {"ACIKLAMA", QString::fromStdString(s.name)},
                                     {"CEPTEL", QString::fromStdString(s.phone)},
                                     {"EMAIL", QString::fromStdString(s.email)}});
    }
    struct Login {
        int id;
        const char* customer;
        int terminal;
        const char* wan;
        const char* lan;
        int day, hour, minute;
        bool open;
    };
    const Login logins[] = {
        {9001, "120", 1, "85.105.44.12", "192.168.1.20", -1, 9, 5, false},
        {9002, "121", 1, "78.186.20.7", "192.168.0.11", 0, 8, 40, true},
        {9003, "122", 1, "", "10.10.1.15", 0, 9, 55, true},
    };
    for (const Login& l : logins) {
        // A NULL CIKIS_ZAMANI marks a connection still open; 120's closed at 17:30 on its login
        // day.
        db.insertRow("tb_baglanti",
                     {{"BAGLANTIID", l.id}, {"KULLANICI_KODU", l.customer}, {"CARI_KOD", l.customer},
                      {"TERMINALNO", l.terminal}, {"ISPLASIYER", 0}, {"WANIP", l.wan}, {"LANIP", l.lan},
                      {"SONUC", 1}, {"GIRIS_ZAMANI", QString::fromStdString(d.at(l.day, l.hour, l.minute))},
                      {"CIKIS_ZAMANI", l.open ? QVariant() : QVariant(QString::fromStdString(d.at(l.day, 17, 30)))}});
    }
    struct Search {
        const char* customer;
        int login;
        int day, hour, minute;
        const char* restriction;
        int found;
        double active;
    };
    const Search searches[] = {
        {"120", 9001, -1, 9, 12, "[Hızlı Arama]->{fren balata} ", 14, 7},
        {"120", 9001, -1, 10, 3, "[Tedarikçi]->{%s} [Stok Durumu]->{Stokta Var} ", 38, 58},
        {"120", 9001, -1, 11, 47, "[Hızlı Arama]->{yağ filtresi} ", 0, 162},
        {"121", 9002, 0, 8, 44, "[Araç Marka]->{FIAT} [Araç Model]->{DOBLO} ", 22, 4},
        {"121", 9002, 0, 9, 2, "[Hızlı Arama]->{amortisör} ", 9, 22},
        {"121", 9002, 0, 9, 31, "[Kampanya]->{x} ", 41, 51},
        {"122", 9003, 0, 10, 1, "[Orjinal Kodu]->{7701208265} ", 2, 6},
        {"122", 9003, 0, 10, 14, "[Hızlı Arama]->{debriyaj seti} ", 6, 19},
        {"121", 0, -3, 15, 20, "[Hızlı Arama]->{buji} ", 11, 35},
    };
    // A %s in a search restriction becomes the first brand's name.
    const std::string brand = brands()[0].name;
    for (const Search& s : searches) {
        QString text = QString::fromUtf8(s.restriction);
        text.replace(QStringLiteral("%s"), QString::fromStdString(brand));
        // LOGINID is 0 for the search that has no connection row.
        db.insertRow("TB_ARAMA", {{"KULLID", s.customer}, {"TERMINALNO", 1}, {"KISIT1", text}, {"SONUC", s.found},
                                  {"AKTIFSURE", s.active}, {"LOGINID", s.login},
                                  {"TARIH", QString::fromStdString(d.at(s.day, s.hour, s.minute))}});
    }
}

void prepareBulkLoad(SqliteFile& db)
{
    // No rollback journal and no syncing, so a load that stops leaves an unusable file; the next
    // run removes it. page_size is set before the schema creates tables, and the negative
    // cache_size is in KiB, here 512 MiB.
    db.exec("PRAGMA page_size=16384; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
            "PRAGMA locking_mode=EXCLUSIVE; PRAGMA temp_store=MEMORY; PRAGMA cache_size=-524288;");
}

// An IBAN of a Turkish account: the bank's five-digit code, a reserve digit
// and the sixteen-digit account, with the check digits computed by mod 97.
QString turkishIban(int bankCode, const std::string& account)
{
    // Bank code in five digits, a 0 digit and the account padded to sixteen: 22 digits.
    const QString bban = QStringLiteral("%1%2%3").arg(bankCode, 5, 10, QLatin1Char('0')).arg(0)
                             .arg(QString::fromStdString(account).rightJustified(16, QLatin1Char('0')));
    // "TR" is 29 27; the check digits count as 00 while computing.
    const QString digits = bban + QStringLiteral("292700");
    int rest = 0;
    // Digit by digit modulo 97, so the remainder stays small instead of holding a 28-digit number.
    for (const QChar c : digits) rest = (rest * 10 + c.digitValue()) % 97;
    // The remainder is 0 to 96, so check digits are 2 to 98, printed with two digits.
    const int check = 98 - rest;
    QString iban = QStringLiteral("TR%1%2").arg(check, 2, 10, QLatin1Char('0')).arg(bban);
    // Inserts a space every four characters; the step of 5 counts the spaces already inserted.
    for (int i = 4; i < iban.size(); i += 5) iban.insert(i, QLatin1Char(' '));
    return iban;
}

// The distributor's bank accounts and the points given by hand: a campaign
// bonus and a gift for dealer 120, a bonus for 121.
void writeFinanceLists(SqliteFile& db, const World& w)
{
    struct Account {
        const char* bank;
        const char* branch;
        int bankCode;
        const char* account;
        const char* text;
        const char* active;
    };
    const Account accounts[] = {
        {"ANADOLU TİCARET BANKASI", "İKİTELLİ OSB ŞUBESİ (1042)", 10, "6298417", "TL hesabı, açıklamaya cari kodunuzu yazınız", "E"},
        {"MARMARA YATIRIM BANKASI", "BAYRAMPAŞA ŞUBESİ (0381)", 46, "10455332", "TL hesabı", "E"},
        {"EGE KALKINMA BANKASI", "MERTER TİCARİ ŞUBESİ (0712)", 62, "88123907", "EUR hesabı, yalnızca döviz ödemeleri", "E"},
        {"ANADOLU TİCARET BANKASI", "KARAKÖY ŞUBESİ (0099)", 10, "1200451", "Kapatıldı", "H"},
    };
    int order = 0;
    // SIRA follows the list; the closed account stays with aktif 'H'.
    for (const Account& a : accounts)
        db.insertRow("tb_bankahesap", {{"banka_adi", QString::fromUtf8(a.bank)},
                                       {"subesi", QString::fromUtf8(a.branch)},
                                       {"hesap_no", QString::fromLatin1(a.account)},
                                       {"iban_no", turkishIban(a.bankCode, a.account)},
                                       {"aciklama", QString::fromUtf8(a.text)},
                                       {"sira", ++order},
                                       {"aktif", QString::fromLatin1(a.active)}});
    const Dates& d = w.dates;
    struct Points {
        const char* account;
        int day;
        const char* doc;
        const char* text;
        double points;
    };
    // A negative entry spends points on a gift.
    const Points points[] = {
        {"120", -75, "KMP-2026-04", "BAHAR KAMPANYASI EK PUANI", 250},
        {"120", -20, "HDY-000117", "PUAN İLE HEDİYE: ATÖLYE TAKIM ÇANTASI", -400},
        {"121", -40, "KMP-2026-04", "BAHAR KAMPANYASI EK PUANI", 150},
    };
    for (const Points& p : points)
        db.insertRow("tb_puanhareket", {{"cari_kod", QString::fromLatin1(p.account)},
                                        {"tarih", QString::fromStdString(d.day(p.day))},
                                        {"belge_no", QString::fromLatin1(p.doc)},
                                        {"aciklama", QString::fromUtf8(p.text)},
                                        {"puan", p.points}});
}

void writeCompany(const QString& path, const World& w, const DemoOptions& options)
{
    SqliteFile db(path);
    // Before the schema, so page_size applies to the new file.
    prepareBulkLoad(db);
    db.exec(w.scripts.at(":/server/company/schema.sql"));
    // One transaction around every insert of the company file.
    db.exec("BEGIN");
    writeSettings(db, w);
    writeReferenceData(db, w);
    writeBanners(db, w);
    writePeople(db, w);
    writeProducts(db, w, options.progress);
    writeDocuments(db, w);
    writeCardPayments(db, w);
    writeFinanceLists(db, w);
    writeNotices(db, w);
    writeSalesmanTools(db, w);
    db.exec("COMMIT");
    if (options.progress) options.progress(QStringLiteral("Şirket veritabanı: indeksler"));
    // Indexes and views come after the data, so the inserts maintain fewer of them.
    db.exec(w.scripts.at(":/server/company/indexes.sql"));
    db.exec(w.scripts.at(":/server/company/views.sql"));
    // analysis_limit bounds the rows ANALYZE samples per index.
    db.exec("PRAGMA analysis_limit=400; ANALYZE;");
    // The stamp is written last, so a file whose writing stopped earlier keeps user_version 0 and
    // demoDataIsCurrent rejects it.
    db.exec(QStringLiteral("PRAGMA user_version = %1").arg(demoDataStamp()));
}

// ---------------------------------------------------------------------------
// ERP database
// ---------------------------------------------------------------------------

void writeErpProducts(SqliteFile& db, const World& w)
{
    const Dates& d = w.dates;
    SqliteStatement stok = db.insert(
        "TBLSTSABIT",
        "STOK_KODU,STOK_ADI,GRUP_KODU,KOD_1,KOD_2,KOD_3,KOD_4,URETICI_KODU,OLCU_BR1,PAY_1,SATIS_FIAT1,SATIS_FIAT2,"
        "ALIS_FIAT1,ALIS_FIAT2,DOV_TIP,DOV_SATIS_FIAT,KDV_ORANI,ASGARI_STOK,AZAMI_STOK,KAYITTARIHI");
    SqliteStatement ek = db.insert("TBLSTSABITEK", "STOK_KODU,KULL1S,KULL2S");
    SqliteStatement ph = db.insert("TBLSTOKPH", "STOK_KODU,DEPO_KODU,TOP_GIRIS_MIK,TOP_CIKIS_MIK,SIP_SAT_MIK");
    SqliteStatement bil = db.insert("TBLSTOKBIL", "STOK_KODU,BILGI");
    SqliteStatement evrak = db.insert("TBLEVRAK", "KOD,KART_TIPI,SIRA,DOSYAADI,BILGI,KAYITTARIHI");
    const auto& brandList = brands();
    Product p;
    for (int i : w.productOrder) {
        makeProduct(w.seed, i, p);
        // The brand name goes to GRUP_KODU and the subgroup to KOD_4.
        stok.text(p.code).text(p.name).text(p.brandName).textOrNull(p.position).text(p.supplierPart)
            .text(brandList[p.brand].country).text(p.subGroupCode).text(p.oem).text(p.unit).real(p.minOrder)
            .real(p.priceTl).real(p.campaign == 2 ? p.campaignValue : 0.0).real(p.purchasePrice)
            .real(round2(p.purchasePrice * 1.04)).integer(p.currency).real(p.currency ? p.price : 0.0).real(p.vat)
            .real(p.minStock).real(p.maxStock).text(d.day(-p.createdDaysAgo)).run();
        ek.text(p.code).text(p.shelf).text(p.groupCode).run();
        for (int wh = 0; wh < 4; ++wh) {
            if (wh == 3 && !p.hasWarehouse4) continue;
            // SIP_SAT_MIK takes the quantity on the way.
            ph.text(p.code).integer(wh + 1).real(p.totalIn[wh]).real(p.totalOut[wh]).real(p.onTheWay[wh]).run();
        }
        if (!p.info.empty()) bil.text(p.code).text(p.info).run();
        // Pictures are numbered from 1 in SIRA, in the order buildWorld encoded them.
        const auto pics = w.pictures.find(i);
        if (pics != w.pictures.end())
            for (int k = 1; k <= int(pics->second.size()); ++k) {
                const EncodedPicture& pic = pics->second[size_t(k - 1)];
                evrak.text(p.code).text("S").integer(k).text(pic.fileName).blob(pic.bytes).text(d.day(-p.createdDaysAgo))
                .run();
        }
    }
}

// The pricing term a sales document was made under: its customer's.
std::string conditionCodeOf(const World& w, const Document& doc)
{
    // Only sales invoices and dispatch notes have a pricing term; receipts and supplier documents
    // get an empty string.
    if (doc.kind != "1" && doc.kind != "3") return {};
    for (const Customer& c : w.customers)
        if (c.code == doc.account) return c.condition;
    return {};
}

void writeErpDocuments(SqliteFile& db, const World& w)
{
    const Dates& d = w.dates;
    // Accounts: dealers and suppliers.
    SqliteStatement ca = db.insert("TBLCASABIT",
                                   "CARI_KOD,CARI_ISIM,CARI_TIP,CARI_ADRES,CARI_IL,CARI_ILCE,CARI_TEL,EMAIL,"
                                   "VERGI_DAIRESI,VERGI_NUMARASI,PLASIYER_KODU,GRUP_KODU,RAPOR_KODU1,KOSULKODU,"
                                   "VADE_GUNU,RISK_SINIRI,SUBE_KODU");
    for (const Customer& c : w.customers)
        ca.text(c.code).text(c.name).text("A").text(c.address).text(c.city).text(c.district).text(c.phone)
            .text(c.email).text(c.taxOffice).text(c.taxNo).text(c.salesman).text(c.group).text(c.region)
            .text(c.condition).integer(conditionOf(c.condition).days).real(c.riskLimit).integer(c.branch).run();
    // Supplier accounts 320.01.001 upward, one per brand, with NULL for the fields only dealers
    // have.
    for (int b = 0; b < int(brands().size()); ++b)
        ca.text(fmt("320.01.%03d", b + 1)).text(std::string(brands()[b].name) + " OTOMOTİV TEDARİK A.Ş.").text("S")
            .null().text(brands()[b].country).null().null().null().null().null().null().text("TEDARİKÇİ").null()
            .null().integer(60).real(0).integer(0).run();

    SqliteStatement cahar = db.insert("TBLCAHAR", "CARI_KOD,TARIH,VADE_TARIHI,BELGE_NO,ACIKLAMA,HAREKET_TURU,BORC,"
                                                  "ALACAK,PLASIYER_KODU,SUBE_KODU,KAYITTARIHI");
    for (const AccountMove& m : w.moves)
        cahar.text(m.account).text(m.date).text(m.dueDate).text(m.docNo).text(m.text).text(m.kind).real(m.debit)
            .real(m.credit).text(m.salesman).integer(customerOf(w, m.account).branch).text(m.date).run();

    SqliteStatement fat = db.insert(
        "TBLFATUIRS",
        "SUBE_KODU,FTIRSIP,FATIRS_NO,CARI_KODU,TARIH,TIPI,BRUTTUTAR,SAT_ISKT,KDV,GENELTOPLAM,ACIKLAMA,ODEMEGUNU,"
        "ODEMETARIHI,FATKALEM_ADEDI,PLA_KODU,KAYITYAPANKUL,KAYITTARIHI,EBELGE_UUID,KOSULKODU");
    SqliteStatement ek = db.insert("TBLFATUEK", "SUBE_KODU,FKOD,FATIRSNO,CKOD,ACIK1,ACIK2,ACIK3,ACIK4,ACIK8,ACIK9,"
                                                "ACIK10,ACIK11,ACIK14");
    SqliteStatement edoc = db.insert("TBLFATUEK", "SUBE_KODU,FKOD,FATIRSNO,CKOD,ACIK1,ACIK2,ACIK3,ACIK4,ACIK15,ACIK16");
    SqliteStatement sthar = db.insert(
        "TBLSTHAR",
        "STOK_KODU,FISNO,STHAR_FTIRSIP,STHAR_GCKOD,STHAR_HTUR,STHAR_TARIH,STHAR_GCMIK,STHAR_GCMIK2,STHAR_NF,STHAR_BF,"
        "STHAR_KDV,STHAR_SATISK,STHAR_SATISK2,STRA_SATISK3,STRA_SATISK4,STRA_SATISK5,STRA_SATISK6,STHAR_ODEGUN,"
        "STHAR_ACIKLAMA,STHAR_CARIKOD,SUBE_KODU,DEPO_KODU,PLASIYER_KODU,IRSALIYE_NO,IRSALIYE_TARIH,VADE_TARIHI,"
        "EKALAN,S_YEDEK2");
    auto writeLines = [&](const Document& doc, const char* gc, const char* htur) {
        for (const Line& l : doc.lines) {
            // STHAR_GCMIK and STHAR_GCMIK2 both take the quantity.
            sthar.text(l.code).text(doc.no).text(doc.kind).text(gc).text(htur).text(doc.date).real(l.qty).real(l.qty)
                .real(l.net).real(l.gross).real(l.vat);
            for (double v : l.isk) sthar.real(v);
            // IRSALIYE_NO stays empty for invoices and holds the document number otherwise.
            sthar.integer(doc.payDays).text(doc.account).text(doc.account).integer(doc.branch).integer(l.depot)
                .textOrNull(doc.salesman).text(doc.kind == "1" ? std::string() : doc.no).text(doc.date)
                .textOrNull(doc.dueDate).textOrNull(l.note).null().run();
        }
    };
    auto writeDoc = [&](const Document& doc, const char* gc, const char* htur) {
        // TIPI is 2 and KAYITYAPANKUL DEMO for every document.
        fat.integer(doc.branch).text(doc.kind).text(doc.no).text(doc.account).text(doc.date).integer(2)
            .real(doc.gross).real(doc.discount).real(doc.vat).real(doc.total).textOrNull(doc.shipNo)
            .integer(doc.payDays).textOrNull(doc.dueDate).integer(int(doc.lines.size())).textOrNull(doc.salesman)
            .text("DEMO").text(doc.date).textOrNull(doc.eDocId).textOrNull(conditionCodeOf(w, doc)).run();
        // An invoice's extra texts: boxes, carrier, balance tracking and the
        // shipping asked for, beside its cargo page and e-document kind.
        if (!doc.eDocKind.empty() || !doc.cargoPage.empty()) {
            const char* carrier = doc.cargoPage.empty() ? "SERVİS ARACI" : "ANLAŞMALI KARGO";
            // ACIK1 is the box count, half the lines rounded up: 5 lines give 3. The carrier is
            // contracted cargo when a tracking page exists, else the service vehicle.
            edoc.integer(doc.branch).text(doc.kind).text(doc.no).text(doc.account)
                .text(std::to_string((doc.lines.size() + 1) / 2)).text(carrier).text("BVAR").text(carrier)
                .textOrNull(doc.cargoPage).textOrNull(doc.eDocKind).run();
        }
        else if (!doc.shipType.empty())
            ek.integer(doc.branch).text(doc.kind).text(doc.no).text(doc.account).text(std::to_string(doc.lines.size()))
                .text(doc.shipType).text("BVAR").text(doc.shipType).null().null().null().null().null().run();
        // Every document writes its movement lines after its header and extra texts.
        writeLines(doc, gc, htur);
    };
    // Invoices and dispatch notes are outgoing ('C', 'J'), receipts incoming ('G', 'A').
    for (const Document& doc : w.invoices) writeDoc(doc, "C", "J");
    for (const Document& doc : w.dispatchNotes) writeDoc(doc, "C", "J");
    for (const Document& doc : w.receipts) writeDoc(doc, "G", "A");
    // History writes movement lines only, with no header row.
    for (const Document& doc : w.history) writeLines(doc, doc.kind == "1" ? "C" : "G", doc.kind == "1" ? "J" : "A");

    // Orders: the transferred customer orders and the supplier orders.
    SqliteStatement mas = db.insert(
        "TBLSIPAMAS",
        "SUBE_KODU,FTIRSIP,FATIRS_NO,CARI_KODU,TARIH,TIPI,BRUTTUTAR,SAT_ISKT,GEN_ISK1T,GEN_ISK2T,GEN_ISK3T,GEN_ISK1O,"
        "GEN_ISK2O,GEN_ISK3O,KDV,GENELTOPLAM,NAKLIYETUTAR,ACIKLAMA,ODEMEGUNU,KDV_DAHILMI,FATKALEM_ADEDI,PLA_KODU,"
        "KAYITYAPANKUL,KAYITTARIHI");
    SqliteStatement tra = db.insert(
        "TBLSIPATRA",
        "STOK_KODU,FISNO,STRA_SIPKONT,STHAR_FTIRSIP,STHAR_GCKOD,STHAR_HTUR,STHAR_TARIH,STHAR_TESTAR,STHAR_GCMIK,"
        "STHAR_GCMIK2,FIRMA_DOVTUT,STHAR_NF,STHAR_BF,STHAR_KDV,STHAR_SATISK,STHAR_SATISK2,STRA_SATISK3,STRA_SATISK4,"
        "STRA_SATISK5,STRA_SATISK6,STHAR_ODEGUN,VADE_TARIHI,STHAR_ACIKLAMA,STHAR_CARIKOD,KOSULKODU,PLASIYER_KODU,"
        "SUBE_KODU,DEPO_KODU,EKALAN1");
    for (const Order& o : w.orders) {
        if (o.status != "E") continue;
        const Customer& c = customerOf(w, o.customer);
        // In the ERP a transferred order is dated on its transfer day and falls due payDays later.
        const std::string date = d.day(o.transferDay);
        const std::string due = d.day(o.transferDay + o.payDays);
        // SAT_ISKT is the line-discount part: the order's discount less the three general amounts.
        mas.integer(o.branch).text("6").text(o.erpNo).text(o.customer).text(date).integer(2).real(o.gross)
            .real(round2(o.discount - o.generalAmount[0] - o.generalAmount[1] - o.generalAmount[2]))
            .real(o.generalAmount[0]).real(o.generalAmount[1]).real(o.generalAmount[2]).real(o.general[0])
            .real(o.general[1]).real(o.general[2]).real(o.vat).real(o.total).real(o.freight ? 150.0 : 0.0)
            .text(std::to_string(o.no)).integer(o.payDays).text("H").integer(int(o.lines.size())).text(c.salesman)
            .text(o.transferredBy).text(o.transferDate).run();
        // The extra-text row repeats balance tracking, ship type and up to 100 characters of the
        // note, and names whoever wrote the order.
        ek.integer(o.branch).text("6").text(o.erpNo).text(o.customer).null().null().text(o.balanceTracking)
            .text(o.shipType).textOrNull(o.note.substr(0, std::min<size_t>(o.note.size(), 100))).null().null()
            .text(o.salesmanWrote ? o.salesman : o.customer).textOrNull(o.freight ? "NAKLİYE YAZILACAK" : "").run();
        int konts = 0;
        for (const Line& l : o.lines) {
            // Line counters start at 1; a fully delivered line is closed ('K'), and delivery is
            // due three days after transfer.
            tra.text(l.code).text(o.erpNo).integer(++konts).text("6").text("C").text(l.delivered >= l.qty ? "K" : "H")
                .text(date).text(d.day(o.transferDay + 3))
                .real(l.qty).real(l.qty).real(l.delivered).real(l.net).real(l.gross).real(l.vat);
            for (double v : l.isk) tra.real(v);
            tra.integer(o.payDays).text(due).text(o.customer).text(o.customer).text(c.condition).text(c.salesman)
                .integer(o.branch).integer(l.depot).textOrNull(l.note).run();
        }
    }
    // Supplier orders carry no general discounts, no freight and a 60-day term.
    for (const Document& doc : w.supplierOrders) {
        mas.integer(doc.branch).text("7").text(doc.no).text(doc.account).text(doc.date).integer(2).real(doc.gross)
            .real(doc.discount).real(0).real(0).real(0).real(0).real(0).real(0).real(doc.vat).real(doc.total).real(0)
            .null().integer(60).text("H").integer(int(doc.lines.size())).null().text("DEMO").text(doc.date).run();
        int konts = 0;
        for (const Line& l : doc.lines) {
            // Supplier lines price net as gross with 20 % VAT and no discounts.
            tra.text(l.code).text(doc.no).integer(++konts).text("7").text("G").text("H").text(doc.date)
                .text(d.day(doc.day + 14)).real(l.qty).real(l.qty).real(l.delivered).real(l.gross).real(l.gross)
                .real(20);
            for (int k = 0; k < 6; ++k) tra.real(0);
            tra.integer(60).null().text(doc.account).text(doc.account).null().null().integer(0).integer(1).null()
                .run();
        }
    }

    // Branch parameters and document series.
    db.insertRow("TBLSFATUPRM", {{"SUBE_KODU", 0}, {"C_YEDEK16", "E"}});
    db.insertRow("TBLSFATUPRM", {{"SUBE_KODU", 1}, {"C_YEDEK16", "E"}});
    db.insertRow("TBLSFATUPRM", {{"SUBE_KODU", 2}, {"C_YEDEK16", "H"}});
    // A kind that never issued a number reports 0.
    auto counter = [&](int kind) {
        auto it = w.documentCounters.find(kind);
        return it == w.documentCounters.end() ? 0 : it->second;
    };
    // Only branch 0 carries the last numbers; kind 2 counts both the G receipts and the dispatch
    // notes.
    for (int sube = 0; sube < 3; ++sube) {
        db.insertRow("TBLBELGESERI", {{"SUBE_KODU", sube}, {"BELGE_TIPI", 7}, {"SERI", "A"},
                                      {"SON_NUMARA", sube == 0 ? counter(7) : 0}});
        db.insertRow("TBLBELGESERI", {{"SUBE_KODU", sube}, {"BELGE_TIPI", 2}, {"SERI", "A"},
                                      {"SON_NUMARA", sube == 0 ? counter(2) : 0}});
    }
}

// The sales regions the accounts name (RAPOR_KODU1) and the free account
// fields the on-screen aging shows, for the demo dealers and a few more.
void writeErpAging(SqliteFile& db, const World& w)
{
    static const char* kRegionNames[][2] = {
        {"MARMARA", "MARMARA BÖLGESİ"},   {"İÇ ANADOLU", "İÇ ANADOLU BÖLGESİ"}, {"EGE", "EGE BÖLGESİ"},
        {"AKDENİZ", "AKDENİZ BÖLGESİ"},   {"KARADENİZ", "KARADENİZ BÖLGESİ"},   {"GÜNEYDOĞU", "GÜNEYDOĞU ANADOLU BÖLGESİ"}};
    SqliteStatement region = db.insert("TBLCARIBOLGE", "BOLGE_KODU,KOD_ACIKLAMA");
    // One row per region code that buildPeople assigns.
    for (const auto& r : kRegionNames) region.text(r[0]).text(r[1]).run();

    static const char* kTerms[] = {"AÇIK HESAP", "ÇEK 60 GÜN", "KREDİ KARTI", "HAVALE"};
    SqliteStatement ek = db.insert("TBLCASABITEK", "CARI_KOD,KULL2S,KULL3S,KULL4S,KULL6S,KULL8S,KULL8N");
    // Every seventh customer, starting with 120: n is its place in that sample, so 120 has n 0,
    // AÇIK HESAP, KONTROL and 30.
    for (size_t i = 0; i < w.customers.size(); i += 7) {
        const Customer& c = w.customers[i];
        const int n = int(i / 7);
        ek.text(c.code).text(kTerms[n % 4]).text(fmt("SCL-%02d", 1 + n % 12)).text(i == 0 ? "ÖDEMELERİ DÜZENLİ" : "")
            .text(c.salesman).text(n % 3 == 0 ? "KONTROL" : "SERBEST").real(30.0 + 15 * (n % 4)).run();
    }
}

// Cheques and promissory notes in the portfolio: for dealer 120 a cheque due
// today (the due-today warning), pending ones later on, one endorsed onward
// and one already paid; a few pending ones for the next dealers.
void writeErpPortfolio(SqliteFile& db, const World& w)
{
    const Dates& d = w.dates;
    SqliteStatement cs = db.insert("TBLCEKSENET", "CARI_KOD,EVRAK_TIPI,EVRAKNO,SERINO,VADETARIH,ASIL_BORCLU,BANKA,"
                                                  "DUZENLEME_YERI,TUTAR,DURUM,CIRO_TARIH,CIRO_ISIM");
    struct Evrak {
        int customer;
        const char *kind, *no, *serial;
        int due;
        const char *debtor, *bank, *place;
        double amount;
        const char* state;
        int endorsed;  // days from today; 0: not endorsed
        const char* endorsee;
    };
    static const Evrak kEvrak[] = {
        {0, "C", "0045871", "A-12", 0, "AKYOL OTOMOTİV SAN. VE TİC. LTD. ŞTİ.", "ZİRAAT BANKASI İKİTELLİ ŞB.", "",
         12500.00, "P", 0, ""},
        {0, "S", "S-2026-114", "", 20, "AKYOL OTOMOTİV SAN. VE TİC. LTD. ŞTİ.", "", "İSTANBUL", 8750.50, "P", 0, ""},
        {0, "C", "0112094", "B-07", 45, "DEMİR YEDEK PARÇA LTD. ŞTİ.", "İŞ BANKASI BAŞAKŞEHİR ŞB.", "", 21300.00,
         "E", -6, "KARACA LOJİSTİK A.Ş."},
        {0, "C", "0044320", "A-12", -30, "AKYOL OTOMOTİV SAN. VE TİC. LTD. ŞTİ.", "ZİRAAT BANKASI İKİTELLİ ŞB.", "",
         9800.00, "T", 0, ""},
        {1, "C", "0230418", "C-03", 12, "", "HALKBANK OSTİM ŞB.", "", 6400.00, "P", 0, ""},
        {2, "S", "S-2026-201", "", 33, "", "", "ANKARA", 4200.00, "P", 0, ""},
    };
    for (const Evrak& e : kEvrak) {
        // at() throws when the table names a customer index beyond the list.
        const Customer& c = w.customers.at(e.customer);
        cs.text(c.code).text(e.kind).text(e.no).textOrNull(e.serial).text(d.day(e.due))
            .text(*e.debtor ? std::string(e.debtor) : c.name).textOrNull(e.bank).textOrNull(e.place).real(e.amount)
            .text(e.state);
        // An endorsed entry gets the endorsement date and name; the others get two NULLs.
        if (e.endorsed) cs.text(d.day(e.endorsed)).text(e.endorsee);
        else cs.null().null();
        cs.run();
    }
}

void writeErp(const QString& path, const World& w)
{
    SqliteFile db(path);
    prepareBulkLoad(db);
    // Same pattern as writeCompany, but no user_version: only the company file is checked by
    // demoDataIsCurrent.
    db.exec(w.scripts.at(":/server/erp/schema.sql"));
    db.exec("BEGIN");
    writeErpProducts(db, w);
    writeErpDocuments(db, w);
    writeErpAging(db, w);
    writeErpPortfolio(db, w);
    db.exec("COMMIT");
    db.exec(w.scripts.at(":/server/erp/indexes.sql"));
    db.exec(w.scripts.at(":/server/erp/views.sql"));
    db.exec("PRAGMA analysis_limit=400; ANALYZE;");
}

void removeDatabase(const QString& path)
{
    // The database and the three side files SQLite may leave beside it; a file that exists but
    // cannot be removed stops the run.
    for (const QString& p : {path, path + QStringLiteral("-journal"), path + QStringLiteral("-wal"),
                             path + QStringLiteral("-shm")})
        if (QFile::exists(p) && !QFile::remove(p))
            throw std::runtime_error("cannot replace " + p.toStdString());
}

}  // namespace

void createDemoDatabases(const QString& dir, const DemoOptions& options)
{
    QDir().mkpath(dir);
    const QString company = QDir(dir).filePath(QStringLiteral("company.db"));
    const QString erp = QDir(dir).filePath(QStringLiteral("erp.db"));
    // Both files go before anything is written, so a failing run never leaves an earlier file
    // behind as if it were new.
    removeDatabase(company);
    removeDatabase(erp);

    // An invalid date in the options means the current date.
    const QDate today = options.today.isValid() ? options.today : QDate::currentDate();
    if (options.progress) options.progress(QStringLiteral("Demo verisi hazırlanıyor (%1 ürün)").arg(options.products));
    // Built once; both writers only read it through const references.
    const World world = buildWorld(options, today);

    // The two files are independent: the ERP one is written on a second thread.
    std::exception_ptr erpError;
    // Captures by reference; erpError is written only by this thread and read only after join.
    std::thread erpThread([&] {
        try {
            writeErp(erp, world);
        } catch (...) {
            erpError = std::current_exception();
        }
    });
    std::exception_ptr companyError;
    try {
        writeCompany(company, world, options);
    } catch (...) {
        companyError = std::current_exception();
    }
    // Joined before any rethrow: destroying a joinable std::thread would call std::terminate.
    erpThread.join();
    // When both fail, the company error is the one reported.
    if (companyError) std::rethrow_exception(companyError);
    if (erpError) std::rethrow_exception(erpError);
    if (options.progress) options.progress(QStringLiteral("Demo veritabanları hazır"));
}

// Raised whenever the generator writes different rows for the same options.
constexpr int kGeneratorVersion = 14;

qint32 demoDataStamp()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The version and all six scripts feed the hash, so changing either changes the stamp.
    hash.addData(QByteArray::number(kGeneratorVersion));
    for (const char* name : {":/server/company/schema.sql", ":/server/company/indexes.sql", ":/server/company/views.sql",
                             ":/server/erp/schema.sql", ":/server/erp/indexes.sql", ":/server/erp/views.sql"})
        hash.addData(scriptText(name).toUtf8());
    const QByteArray digest = hash.result();
    quint32 n = 0;
    // The first four digest bytes read big-endian.
    for (int i = 0; i < 4; ++i) n = (n << 8) | quint8(digest[i]);
    // Clearing the top bit keeps it positive; setting bit 0 makes it odd and hence nonzero.
    return qint32(n & 0x7fffffff) | 1;  // never 0, the value of a file nobody stamped
}

bool demoDataIsCurrent(const QString& companyPath)
{
    // A missing file is simply not current; nothing is created.
    if (!QFileInfo::exists(companyPath)) return false;
    sqlite3* db = nullptr;
    bool current = false;
    // Read-only, so checking never changes the file.
    if (sqlite3_open_v2(companyPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            current = sqlite3_column_int(st, 0) == demoDataStamp();
        sqlite3_finalize(st);
    }
    // Even a failed open can hand back a handle that needs closing; closing a null handle does
    // nothing.
    sqlite3_close(db);
    return current;
}

void createEmptyDatabases(const QString& dir)
{
    QDir().mkpath(dir);
    const struct {
        const char* file;
        const char* scripts[3];
    } parts[] = {
        {"company.db", {":/server/company/schema.sql", ":/server/company/indexes.sql", ":/server/company/views.sql"}},
        {"erp.db", {":/server/erp/schema.sql", ":/server/erp/indexes.sql", ":/server/erp/views.sql"}},
    };
    for (const auto& part : parts) {
        const QString path = QDir(dir).filePath(QString::fromLatin1(part.file));
        // Existing files are replaced, as in createDemoDatabases.
        removeDatabase(path);
        SqliteFile db(path);
        // No bulk data and no stamp, so demoDataIsCurrent reports these files as not current.
        db.exec("PRAGMA page_size=16384; PRAGMA synchronous=OFF; BEGIN");
        // The schema, index and view scripts run inside the one transaction opened above.
        for (const char* script : part.scripts) db.exec(scriptText(script));
        db.exec("COMMIT");
    }
}

}  // namespace demo
