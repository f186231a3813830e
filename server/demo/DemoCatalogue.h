#pragma once

// Reference data and the product derivation of the demo generator. A product
// is a pure function of (seed, index), so the company and the ERP writers can
// each derive the products they need without sharing state.
//
// Products come in blocks: 16 consecutive products fit one vehicle (make,
// model, engine, years); within a block, 4 consecutive products form a part
// family (one part type, position and OEM number) offered by different
// supplier brands. Some families are equivalence groups.

#include <QtGlobal>

#include <array>
#include <string>
#include <vector>

namespace demo {

// splitmix64: small, fast and the same on every platform and library.
class Rng {
public:
    explicit Rng(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= result < n (n > 0)
    int below(int n) { return int(next() % quint64(n)); }
    // lo <= result <= hi
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // 0 <= result < 1
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double p) { return unit() < p; }

private:
    quint64 m_state;
};

// A seed for one item of one kind, independent of the others.
quint64 subSeed(quint64 seed, quint64 kind, quint64 index);

// A stock or OEM code in the form the search compares codes by; the same rule
// the search procedures use (af_AramaKodu).
std::string codeSearchForm(const std::string& code);

struct SubGroup {
    const char* code;      // begins with the main group's code
    const char* name;
    const char* unit;
    int priceLo, priceHi;  // lira
    std::vector<const char*> positions;  // empty: no position
    std::vector<const char*> variants;   // universal parts: sizes/grades instead of a vehicle
    int carton;            // units per carton
};

struct MainGroup {
    const char* code;
    const char* name;
    std::vector<SubGroup> subs;
    bool universal;        // parts that fit no particular vehicle
};

struct Brand {
    const char* name;
    const char* prefix;
    const char* country;
    int currency;          // 0 lira, 1 dollar, 2 euro
    double priceFactor;
    std::vector<const char*> groups;  // main groups the brand supplies
};

struct VehicleModel {
    const char* name;
    const char* vehicleClass;  // level-3 group code
    int yearFrom, yearTo;      // yearTo 0: still built
};

struct VehicleMake {
    const char* name;
    int weight;
    const char* twin;          // make sharing parts, or nullptr
    std::vector<VehicleModel> models;
    std::vector<const char*> engines;
    int oemStyle;
};

struct Place {
    const char* city;
    const char* areaCode;
    std::vector<const char*> districts;
};

const std::vector<MainGroup>& mainGroups();
const std::vector<Brand>& brands();
const std::vector<VehicleMake>& vehicleMakes();
const std::vector<Place>& places();
// Level-3 groups: code, name.
const std::vector<std::pair<const char*, const char*>>& vehicleClasses();
const std::vector<const char*>& surnames();
const std::vector<const char*>& firstNames();
const std::vector<const char*>& streets();

// Model id of (make, model) as stored in tb_aracmodel.
int vehicleModelId(int make, int model);

// Everything the generator writes about one product.
struct Product {
    int index = 0;
    std::string code;          // stok_kodu
    std::string searchCode;    // code without separators
    std::string name;
    int mainGroup = 0, subGroup = 0;
    std::string groupCode, subGroupCode, classCode;
    int brand = 0;
    std::string brandName;
    std::string position;      // KOD_1
    std::string supplierPart;  // KOD_2
    std::string shelf;         // KULL1S
    std::string vehicleText;   // ARAC_MARKA
    int make = -1, model = -1; // -1: universal part
    std::string engine;
    std::string oem;           // URETICI_KODU
    std::vector<std::pair<std::string, std::string>> oems;  // (number, vehicle make)
    std::string unit;
    double minOrder = 1, carton = 1, vat = 20;
    int currency = 0;
    double price = 0;          // list price in its currency (SATIS_FIAT1)
    double priceTl = 0;        // list price in lira at the demo rates
    double previousPrice = 0;  // before the last change (0: no change)
    int priceChangedDaysAgo = -1;
    double purchasePrice = 0;  // lira
    double minStock = 0, maxStock = 0;
    int equivalenceGroup = 0;  // MUADILID
    std::string previousCode;
    double discountLimit = 0;
    double points = 0;
    std::string note;          // STOK_NOTU
    std::string warning;       // UYARI
    std::string info;          // TBLSTOKBIL text, may be empty
    bool isNew = false, opportunity = false, onOrderOnly = false, callUs = false;
    int rowColour = 0;
    int createdDaysAgo = 0;
    std::array<double, 4> balance{}, onTheWay{}, atReceipt{}, totalIn{}, totalOut{};
    bool hasWarehouse4 = false;
    double factory = 0;
    int supplyDays = 0;
    int campaign = 0;          // tb_kampanya id, 0 none
    double campaignValue = 0;  // net price (lira) or percent
};

// Exchange rates of the demo, lira per unit: index 1 dollar, 2 euro, 3 pound.
double demoRate(int currency);

void makeProduct(quint64 seed, int index, Product& p);

// The supplier brand of a product, without deriving the rest of it. Stock
// codes are the brand's prefix and a number from the index, so sorting by
// (brand prefix, index) sorts by code.
int productBrand(quint64 seed, int index);

// Stock state code of warehouse w (0..3), as vw_liste computes it.
const char* stockState(const Product& p, int w);

}  // namespace demo
