/*
 * Builds the demo generator's fixed reference tables and derives every product as a pure function
 * of (seed, index). Each table is a function-local static, built on its first call and then
 * returned by reference. A Lookup cached the same way indexes those tables: it sorts groups by
 * universality, lists the brands that serve each group, totals the make weights and resolves the
 * twin makes. makeProduct draws from three Rng streams seeded by subSeed with kinds 1, 2 and 3, at
 * the levels index/16, index/4 and index; brandOf uses a fourth stream of kind 4. productBrand
 * replays only the family draws that decide the brand, so its answer matches makeProduct, and
 * stockState turns one warehouse's counts into a state code.
 */
#include "server/demo/DemoCatalogue.h"

#include "platform/db/embedded/SqlFunctions.h"

#include <cmath>
#include <cstdio>

namespace demo {

// QString::fromStdString and toStdString both use UTF-8, so Turkish letters in a code pass through
// searchCode and come back as UTF-8.
std::string codeSearchForm(const std::string& code)
{
    return db::embedded::searchCode(QString::fromStdString(code)).toStdString();
}


// Each factor is multiplied by an odd constant and XORed into the seed, and kind is also added to
// the index term. With kind 0 and index 0 the mixed value is the seed itself. The result is the
// second output of a fresh Rng started from the mixed value.
quint64 subSeed(quint64 seed, quint64 kind, quint64 index)
{
    Rng r(seed ^ (kind * 0xD1B54A32D192ED03ull) ^ (index * 0x9E3779B97F4A7C15ull + kind));
    r.next();
    return r.next();
}

// Each group entry is (code, name, subgroups, universal). Each subgroup entry follows SubGroup:
// code, name, unit, priceLo, priceHi, positions, variants, carton. Product::mainGroup and the
// shelf letter store a group's position in this vector, so reordering or inserting groups changes
// every generated product. Only the two universal groups have variants, and makeProduct names
// universal parts by variant.
const std::vector<MainGroup>& mainGroups()
{
    static const std::vector<MainGroup> groups = {
        {"FRN", "FREN SİSTEMİ", {
            {"FRN01", "FREN BALATASI", "TAKIM", 450, 2200, {"ÖN", "ARKA"}, {}, 10},
            {"FRN02", "FREN DİSKİ", "ADET", 900, 4200, {"ÖN", "ARKA"}, {}, 2},
            {"FRN03", "FREN KAMPANASI", "ADET", 800, 2600, {"ARKA"}, {}, 2},
            {"FRN04", "FREN PABUCU", "TAKIM", 500, 1500, {"ARKA"}, {}, 10},
            {"FRN05", "FREN ANA MERKEZİ", "ADET", 1500, 5500, {}, {}, 1},
            {"FRN06", "FREN HORTUMU", "ADET", 150, 600, {"ÖN", "ARKA"}, {}, 20},
            {"FRN07", "ABS SENSÖRÜ", "ADET", 600, 2500, {"ÖN SOL", "ÖN SAĞ", "ARKA SOL", "ARKA SAĞ"}, {}, 10},
        }, false},
        {"MTR", "MOTOR", {
            {"MTR01", "YAĞ FİLTRESİ", "ADET", 120, 450, {}, {}, 20},
            {"MTR02", "HAVA FİLTRESİ", "ADET", 180, 650, {}, {}, 20},
            {"MTR03", "YAKIT FİLTRESİ", "ADET", 200, 900, {}, {}, 20},
            {"MTR04", "TRİGER SETİ", "TAKIM", 1800, 7500, {}, {}, 5},
            {"MTR05", "DEVİRDAİM POMPASI", "ADET", 900, 3800, {}, {}, 5},
            {"MTR06", "SİLİNDİR KAPAK CONTASI", "ADET", 500, 2200, {}, {}, 10},
            {"MTR07", "MOTOR TAKOZU", "ADET", 450, 2000, {"SAĞ", "SOL", "ARKA"}, {}, 5},
            {"MTR08", "KÜLBÜTÖR KAPAK CONTASI", "ADET", 150, 700, {}, {}, 20},
            {"MTR09", "V KAYIŞI", "ADET", 150, 650, {}, {}, 25},
        }, false},
        {"SSP", "SÜSPANSİYON", {
            {"SSP01", "AMORTİSÖR", "ADET", 1200, 5200, {"ÖN", "ARKA"}, {}, 2},
            {"SSP02", "HELEZON YAY", "ADET", 700, 2400, {"ÖN", "ARKA"}, {}, 2},
            {"SSP03", "SALINCAK", "ADET", 900, 3200, {"ÖN SOL", "ÖN SAĞ"}, {}, 5},
            {"SSP04", "ROTİL", "ADET", 250, 900, {"SOL", "SAĞ"}, {}, 10},
            {"SSP05", "Z ROT", "ADET", 200, 700, {"ÖN"}, {}, 10},
            {"SSP06", "AMORTİSÖR TAKOZU", "ADET", 350, 1200, {"ÖN"}, {}, 10},
            {"SSP07", "VİRAJ DEMİR LASTİĞİ", "ADET", 80, 300, {"ÖN"}, {}, 20},
        }, false},
        {"DRK", "DİREKSİYON", {
            {"DRK01", "DİREKSİYON KUTUSU", "ADET", 6000, 18000, {}, {}, 1},
            {"DRK02", "HİDROLİK DİREKSİYON POMPASI", "ADET", 3500, 9000, {}, {}, 1},
            {"DRK03", "ROT MİLİ", "ADET", 350, 1100, {"SOL", "SAĞ"}, {}, 10},
            {"DRK04", "ROT BAŞI", "ADET", 250, 850, {"SOL", "SAĞ"}, {}, 10},
            {"DRK05", "DİREKSİYON KÖRÜĞÜ", "ADET", 120, 400, {}, {}, 20},
        }, false},
        {"DBR", "DEBRİYAJ", {
            {"DBR01", "DEBRİYAJ SETİ", "TAKIM", 3500, 12000, {}, {}, 1},
            {"DBR02", "DEBRİYAJ RULMANI", "ADET", 500, 1800, {}, {}, 10},
            {"DBR03", "VOLANT", "ADET", 6000, 22000, {}, {}, 1},
            {"DBR04", "DEBRİYAJ MERKEZİ", "ADET", 700, 2400, {"ALT", "ÜST"}, {}, 5},
        }, false},
        {"ELK", "ATEŞLEME VE ELEKTRİK", {
            {"ELK01", "BUJİ", "ADET", 90, 450, {}, {}, 40},
            {"ELK02", "ATEŞLEME BOBİNİ", "ADET", 700, 2600, {}, {}, 10},
            {"ELK03", "ŞARJ DİNAMOSU", "ADET", 4500, 14000, {}, {}, 1},
            {"ELK04", "MARŞ MOTORU", "ADET", 4000, 12000, {}, {}, 1},
            {"ELK05", "LAMBDA SENSÖRÜ", "ADET", 900, 3500, {}, {}, 10},
            {"ELK06", "KRANK SENSÖRÜ", "ADET", 500, 1800, {}, {}, 10},
        }, false},
        {"SGT", "SOĞUTMA", {
            {"SGT01", "MOTOR SU RADYATÖRÜ", "ADET", 2000, 7500, {}, {}, 1},
            {"SGT02", "TERMOSTAT", "ADET", 300, 1200, {}, {}, 10},
            {"SGT03", "FAN MOTORU", "ADET", 1800, 6500, {}, {}, 2},
            {"SGT04", "RADYATÖR HORTUMU", "ADET", 200, 700, {"ÜST", "ALT"}, {}, 10},
            {"SGT05", "GENLEŞME KABI", "ADET", 350, 1100, {}, {}, 5},
        }, false},
        {"EGZ", "EGZOZ", {
            {"EGZ01", "ARKA SUSTURUCU", "ADET", 1200, 4200, {}, {}, 1},
            {"EGZ02", "KATALİTİK KONVERTÖR", "ADET", 6500, 24000, {}, {}, 1},
            {"EGZ03", "EGZOZ CONTASI", "ADET", 60, 250, {}, {}, 50},
        }, false},
        {"KPR", "KAPORTA VE AYDINLATMA", {
            {"KPR01", "FAR", "ADET", 2500, 12000, {"SOL", "SAĞ"}, {}, 1},
            {"KPR02", "STOP LAMBASI", "ADET", 1200, 5200, {"SOL", "SAĞ"}, {}, 2},
            {"KPR03", "SİS FARI", "ADET", 600, 2200, {"SOL", "SAĞ"}, {}, 4},
            {"KPR04", "DİKİZ AYNASI", "ADET", 1500, 5500, {"SOL", "SAĞ"}, {}, 2},
            {"KPR05", "ÖN TAMPON", "ADET", 3000, 9000, {}, {}, 1},
        }, false},
        {"RLM", "RULMAN VE AKTARMA", {
            {"RLM01", "TEKER RULMANI", "ADET", 700, 2800, {"ÖN", "ARKA"}, {}, 10},
            {"RLM02", "AKS KAFASI", "ADET", 1500, 4800, {"SOL", "SAĞ"}, {}, 2},
            {"RLM03", "AKS KÖRÜĞÜ", "ADET", 150, 500, {"İÇ", "DIŞ"}, {}, 20},
            {"RLM04", "ŞANZUMAN TAKOZU", "ADET", 400, 1400, {}, {}, 10},
        }, false},
        {"KLM", "KLİMA VE KABİN", {
            {"KLM01", "POLEN FİLTRESİ", "ADET", 150, 550, {}, {}, 20},
            {"KLM02", "KLİMA KOMPRESÖRÜ", "ADET", 9000, 26000, {}, {}, 1},
            {"KLM03", "KLİMA KONDENSERİ", "ADET", 2800, 7800, {}, {}, 1},
            {"KLM04", "SİLECEK SÜPÜRGESİ", "ADET", 150, 600, {"SÜRÜCÜ", "YOLCU", "ARKA"}, {}, 10},
        }, false},
        {"YGK", "YAĞ VE KİMYASAL", {
            {"YGK01", "MOTOR YAĞI", "ADET", 350, 2400, {},
             {"5W-30 4 LT", "5W-40 4 LT", "10W-40 4 LT", "0W-20 1 LT", "5W-30 1 LT", "15W-40 7 LT"}, 6},
            {"YGK02", "FREN HİDROLİĞİ", "ADET", 120, 450, {}, {"DOT 4 0,5 LT", "DOT 4 1 LT", "DOT 5.1 0,5 LT"}, 24},
            {"YGK03", "ANTİFRİZ", "ADET", 200, 650, {}, {"KIRMIZI 3 LT", "YEŞİL 3 LT", "MAVİ 1,5 LT", "KIRMIZI 16 LT"}, 6},
            {"YGK04", "ŞANZUMAN YAĞI", "ADET", 250, 900, {}, {"75W-90 1 LT", "80W-90 1 LT", "ATF DEXRON III 1 LT"}, 12},
        }, true},
        {"AKU", "AKÜ VE AMPUL", {
            {"AKU01", "AKÜ", "ADET", 2200, 7500, {}, {"12V 45 AH", "12V 60 AH", "12V 72 AH", "12V 100 AH"}, 1},
            {"AKU02", "AMPUL", "ADET", 40, 350, {},
             {"H7 12V 55W", "H4 12V 60/55W", "H1 12V 55W", "W5W 12V 5W", "P21W 12V 21W", "H11 12V 55W"}, 10},
        }, true},
    };
    return groups;
}

// Supplier brands are invented names.
const std::vector<Brand>& brands()
{
    // Entries follow Brand: name, prefix, currency (0 lira, 1 dollar, 2 euro), price factor and
    // the group codes supplied. Lookup matches these codes to MainGroup codes by exact string, and
    // brandOf takes a modulo by the number of matches. Every group therefore needs at least one
    // brand here, which holds for all thirteen groups. A brand's position is the value stored in
    // Product::brand.
    static const std::vector<Brand> list = {
        {"KORVAN", "KRV", "TÜRKİYE", 0, 0.85, {"FRN", "SSP", "DRK"}},
        {"TELSAR", "TLS", "TÜRKİYE", 0, 0.90, {"ELK", "AKU"}},
        {"VEROKS", "VRK", "ALMANYA", 2, 1.25, {"FRN", "MTR", "RLM"}},
        {"ERVELA", "ERV", "İTALYA", 2, 1.15, {"FRN", "DBR", "SGT"}},
        {"MAKSİPAR", "MKP", "TÜRKİYE", 0, 0.80, {"MTR", "KLM", "SSP"}},
        {"ZEFTRA", "ZFT", "İSPANYA", 2, 1.10, {"ELK", "KPR"}},
        {"NORTAKS", "NRT", "POLONYA", 2, 0.95, {"SSP", "DRK", "RLM"}},
        {"DEMİRFREN", "DMF", "TÜRKİYE", 0, 0.75, {"FRN"}},
        {"ALTAYPART", "ATP", "TÜRKİYE", 0, 0.85, {"SGT", "EGZ", "KPR"}},
        {"OKSİRA", "OKS", "JAPONYA", 1, 1.30, {"ELK", "MTR", "KLM"}},
        {"SAVERNO", "SVN", "GÜNEY KORE", 1, 1.05, {"SSP", "RLM", "DBR", "DRK"}},
        {"PERVANTA", "PRV", "FRANSA", 2, 1.20, {"DBR", "MTR", "SGT"}},
        {"TUNOKS", "TNK", "TÜRKİYE", 0, 0.90, {"YGK"}},
        {"FİLTREKS", "FLX", "TÜRKİYE", 0, 0.70, {"MTR", "KLM"}},
        {"KAVENSA", "KVS", "TÜRKİYE", 0, 0.80, {"EGZ", "RLM", "SSP"}},
        {"ORBELİA", "ORB", "ÇİN", 1, 0.65, {"ELK", "KPR", "AKU"}},
        {"DURAVİN", "DRV", "TÜRKİYE", 0, 0.95, {"AKU", "YGK"}},
        {"MONTRAKS", "MTX", "ALMANYA", 2, 1.35, {"MTR", "DBR", "RLM", "FRN"}},
        {"HELVORA", "HLV", "ÇEKYA", 2, 1.00, {"SGT", "KLM", "EGZ"}},
        {"YÜCEPAR", "YCP", "TÜRKİYE", 0, 0.80, {"DRK", "SSP", "KPR"}},
    };
    return list;
}

const std::vector<VehicleMake>& vehicleMakes()
{
    // Entries follow VehicleMake: name, weight, twin name or nullptr, models (name, class code,
    // first year, last year with 0 for still built), engines and OEM style. The weights add up to
    // 105, so a make's share of vehicle blocks is its weight out of 105. Style 10 has no case of
    // its own in oemNumber and falls to the default format.
    static const std::vector<VehicleMake> makes = {
        {"FIAT", 16, "TOFAŞ",
         {{"EGEA", "BNK", 2015, 0}, {"DOBLO", "HTC", 2010, 0}, {"LINEA", "BNK", 2007, 2016},
          {"PUNTO", "BNK", 2005, 2018}, {"FIORINO", "HTC", 2008, 0}, {"PALIO", "BNK", 1997, 2012}},
         {"1.3 MULTIJET", "1.4 FIRE", "1.6 MULTIJET", "1.4 T-JET"}, 0},
        {"RENAULT", 15, "DACIA",
         {{"CLIO", "BNK", 2005, 0}, {"MEGANE", "BNK", 2002, 0}, {"FLUENCE", "BNK", 2010, 2016},
          {"SYMBOL", "BNK", 2008, 2020}, {"KANGOO", "HTC", 2008, 0}, {"CAPTUR", "BNK", 2013, 0}},
         {"1.5 DCI", "1.2 TCE", "1.6 16V", "1.3 TCE"}, 1},
        {"FORD", 12, nullptr,
         {{"FOCUS", "BNK", 2004, 0}, {"FIESTA", "BNK", 2002, 2022}, {"TRANSIT", "AGR", 2006, 0},
          {"TRANSIT CONNECT", "HTC", 2002, 0}, {"COURIER", "HTC", 2014, 0}, {"KUGA", "BNK", 2008, 0}},
         {"1.6 TDCI", "1.5 TDCI", "1.0 ECOBOOST", "2.2 TDCI", "2.0 ECOBLUE"}, 2},
        {"VOLKSWAGEN", 11, "SKODA",
         {{"GOLF", "BNK", 2004, 0}, {"PASSAT", "BNK", 2005, 0}, {"POLO", "BNK", 2002, 0},
          {"JETTA", "BNK", 2005, 2018}, {"CADDY", "HTC", 2004, 0}, {"TRANSPORTER", "HTC", 2003, 0}},
         {"1.6 TDI", "2.0 TDI", "1.4 TSI", "1.0 TSI", "1.5 TSI"}, 3},
        {"OPEL", 7, nullptr,
         {{"ASTRA", "BNK", 2004, 0}, {"CORSA", "BNK", 2006, 0}, {"INSIGNIA", "BNK", 2008, 0},
          {"VECTRA", "BNK", 2002, 2008}, {"COMBO", "HTC", 2001, 0}},
         {"1.3 CDTI", "1.6 16V", "1.4 TURBO", "1.6 CDTI"}, 4},
        {"HYUNDAI", 7, "KIA",
         {{"I20", "BNK", 2008, 0}, {"ACCENT", "BNK", 2005, 2018}, {"ELANTRA", "BNK", 2006, 0},
          {"TUCSON", "BNK", 2004, 0}, {"I30", "BNK", 2007, 0}},
         {"1.4 MPI", "1.6 CRDI", "1.5 CRDI", "1.6 GDI"}, 5},
        {"TOYOTA", 7, nullptr,
         {{"COROLLA", "BNK", 2002, 0}, {"YARIS", "BNK", 2005, 0}, {"AURIS", "BNK", 2007, 2018},
          {"C-HR", "BNK", 2016, 0}, {"HILUX", "HTC", 2005, 0}},
         {"1.33 VVT-I", "1.4 D-4D", "1.6 VALVEMATIC", "1.8 HYBRID"}, 6},
        {"PEUGEOT", 6, "CITROEN",
         {{"301", "BNK", 2012, 0}, {"308", "BNK", 2007, 0}, {"2008", "BNK", 2013, 0},
          {"3008", "BNK", 2009, 0}, {"PARTNER", "HTC", 2008, 0}},
         {"1.6 HDI", "1.2 PURETECH", "1.5 BLUEHDI", "1.6 VTI"}, 7},
        {"CITROEN", 4, "PEUGEOT",
         {{"C3", "BNK", 2009, 0}, {"C4", "BNK", 2010, 0}, {"C-ELYSEE", "BNK", 2012, 0}, {"BERLINGO", "HTC", 2008, 0}},
         {"1.6 HDI", "1.2 PURETECH", "1.5 BLUEHDI"}, 7},
        {"DACIA", 5, "RENAULT",
         {{"SANDERO", "BNK", 2008, 0}, {"LOGAN", "BNK", 2005, 0}, {"DUSTER", "BNK", 2010, 0}, {"LODGY", "BNK", 2012, 2022}},
         {"1.5 DCI", "1.0 TCE", "1.6 MPI"}, 1},
        {"HONDA", 3, nullptr,
         {{"CIVIC", "BNK", 2006, 0}, {"JAZZ", "BNK", 2008, 2020}, {"CR-V", "BNK", 2007, 0}},
         {"1.6 I-VTEC", "1.5 VTEC TURBO", "1.6 I-DTEC"}, 8},
        {"SKODA", 3, "VOLKSWAGEN",
         {{"OCTAVIA", "BNK", 2004, 0}, {"FABIA", "BNK", 2007, 0}, {"SUPERB", "BNK", 2008, 0}},
         {"1.6 TDI", "1.4 TSI", "1.0 TSI"}, 3},
        {"MERCEDES-BENZ", 4, nullptr,
         {{"C SERİSİ", "BNK", 2007, 0}, {"E SERİSİ", "BNK", 2009, 0}, {"SPRINTER", "AGR", 2006, 0}, {"VITO", "HTC", 2003, 0}},
         {"2.2 CDI", "1.6 KOMPRESSOR", "2.1 CDI"}, 9},
        {"BMW", 3, nullptr,
         {{"3 SERİSİ", "BNK", 2005, 0}, {"5 SERİSİ", "BNK", 2003, 0}, {"X3", "BNK", 2010, 0}},
         {"2.0 D", "1.6 I", "3.0 D"}, 10},
        {"TOFAŞ", 2, "FIAT",
         {{"ŞAHİN", "BNK", 1985, 2002}, {"DOĞAN", "BNK", 1985, 2002}, {"KARTAL", "BNK", 1985, 2002}},
         {"1.6 SL", "1.4 S"}, 0},
    };
    return makes;
}

const std::vector<Place>& places()
{
    // The same city may appear once per area code, each time with its own districts.
    static const std::vector<Place> list = {
        {"İSTANBUL", "212", {"BAĞCILAR", "İKİTELLİ", "BAYRAMPAŞA", "ESENYURT", "KAĞITHANE", "ZEYTİNBURNU"}},
        {"İSTANBUL", "216", {"KADIKÖY", "ÜMRANİYE", "PENDİK", "KARTAL", "MALTEPE", "TUZLA"}},
        {"ANKARA", "312", {"ÇANKAYA", "YENİMAHALLE", "ETİMESGUT", "SİNCAN", "KEÇİÖREN"}},
        {"İZMİR", "232", {"BORNOVA", "KARŞIYAKA", "BUCA", "ÇİĞLİ", "KONAK"}},
        {"BURSA", "224", {"OSMANGAZİ", "NİLÜFER", "YILDIRIM", "İNEGÖL"}},
        {"KOCAELİ", "262", {"İZMİT", "GEBZE", "DARICA", "KÖRFEZ"}},
        {"ANTALYA", "242", {"MURATPAŞA", "KEPEZ", "KONYAALTI", "ALANYA"}},
        {"KONYA", "332", {"SELÇUKLU", "KARATAY", "MERAM"}},
        {"ADANA", "322", {"SEYHAN", "ÇUKUROVA", "YÜREĞİR"}},
        {"GAZİANTEP", "342", {"ŞAHİNBEY", "ŞEHİTKAMİL"}},
        {"KAYSERİ", "352", {"MELİKGAZİ", "KOCASİNAN", "TALAS"}},
        {"SAMSUN", "362", {"İLKADIM", "ATAKUM", "CANİK"}},
        {"ESKİŞEHİR", "222", {"ODUNPAZARI", "TEPEBAŞI"}},
        {"MERSİN", "324", {"YENİŞEHİR", "TOROSLAR", "MEZİTLİ", "TARSUS"}},
        {"TRABZON", "462", {"ORTAHİSAR", "AKÇAABAT"}},
        {"DİYARBAKIR", "412", {"BAĞLAR", "KAYAPINAR", "YENİŞEHİR"}},
    };
    return list;
}

const std::vector<std::pair<const char*, const char*>>& vehicleClasses()
{
    // The codes match VehicleModel::vehicleClass, and "UNV" is the class makeProduct gives to
    // universal parts.
    static const std::vector<std::pair<const char*, const char*>> list = {
        {"BNK", "BİNEK"}, {"HTC", "HAFİF TİCARİ"}, {"AGR", "AĞIR VASITA"}, {"UNV", "ÜNİVERSAL"}};
    return list;
}

const std::vector<const char*>& surnames()
{
    static const std::vector<const char*> list = {
        "AKYOL", "YILDIZ", "ÖZTÜRK", "KAYA", "ŞAHİN", "DEMİR", "ÇELİK", "ARSLAN", "DOĞAN", "KOÇ",
        "KURT", "AYDIN", "ÖZDEMİR", "AKSOY", "ERDEM", "POLAT", "TEKİN", "KARACA", "GÜNEŞ", "BULUT",
        "ACAR", "ŞİMŞEK", "ÇETİN", "KAPLAN", "UYSAL", "TUNÇ", "ORHAN", "EREN", "YALÇIN", "GÜLER",
        "SARI", "KILIÇ", "DURMAZ", "ÖZCAN", "TAŞ", "ERGÜN", "BOZKURT", "KESKİN", "ATEŞ", "ÇAKIR"};
    return list;
}

const std::vector<const char*>& firstNames()
{
    static const std::vector<const char*> list = {
        "MEHMET", "AHMET", "MUSTAFA", "ALİ", "HÜSEYİN", "HASAN", "İBRAHİM", "MURAT", "EMRE", "SERKAN",
        "AYŞE", "FATMA", "ZEYNEP", "ELİF", "EMİNE", "SELİN", "BURAK", "OĞUZ", "KEMAL", "VOLKAN"};
    return list;
}

const std::vector<const char*>& streets()
{
    static const std::vector<const char*> list = {
        "SANAYİ CAD.", "ATATÜRK BULVARI", "İSTASYON CAD.", "CUMHURİYET MAH. 1203. SOK.",
        "OTO SANAYİ SİTESİ 3. BLOK", "MİMAR SİNAN CAD.", "GAZİ MUSTAFA KEMAL BULVARI", "İNÖNÜ CAD.",
        "YEDEK PARÇACILAR ÇARŞISI", "KÜÇÜK SANAYİ SİTESİ 12. SOK.", "FEVZİ ÇAKMAK CAD.", "OTOCILAR SİTESİ B BLOK"};
    return list;
}

// Make and model are zero-based indexes into vehicleMakes() and its models. Make 2 with model 3
// gives 304. Ids stay distinct while a make has at most 99 models.
int vehicleModelId(int make, int model)
{
    return (make + 1) * 100 + model + 1;
}

// Any currency other than 1, 2 or 3, lira (0) included, gives 1.0, so lira prices go through the
// division unchanged.
double demoRate(int currency)
{
    switch (currency) {
    case 1: return 42.8650;
    case 2: return 50.1240;
    case 3: return 57.4075;
    default: return 1.0;
    }
}

namespace {

// std::round rounds halves away from zero, so 10.126 becomes 1012.6, then 1013, then 10.13.
double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// snprintf always terminates the buffer, so a result longer than 127 characters comes back cut
// short.
std::string format(const char* fmt, auto... args)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

// Gives an uppercase letter from A to Z, uniformly.
char letter(Rng& r)
{
    return char('A' + r.below(26));
}

// A plausible original part number in the style of the vehicle maker.
std::string oemNumber(int style, Rng& r)
{
    // Each style has a fixed shape. Style 2 adds 1000000 to below(9000000), so it always has seven
    // digits (1000000..9999999). Style 0 is 4 or 5 followed by seven zero-padded digits, eight
    // characters in all.
    switch (style) {
    case 0: return format("%d%07d", r.chance(0.5) ? 5 : 4, r.below(10000000));
    case 1: return format("%s%08d", r.chance(0.6) ? "77" : "82", r.below(100000000));
    case 2: return format("%07d", 1000000 + r.below(9000000));
    case 3: return format("%d%c%d %03d %03d %c%c", r.below(10), letter(r), r.below(10), r.below(1000), r.below(1000),
                          letter(r), letter(r));
    case 4: return format("%d%07d", r.chance(0.5) ? 1 : 9, r.below(10000000));
    case 5: return format("%05d-%d%c%c%02d", 10000 + r.below(90000), r.below(10), letter(r), letter(r), r.below(100));
    case 6: return format("%05d-%05d", 10000 + r.below(90000), r.below(100000));
    case 7: return format("%04d.%c%d", 1000 + r.below(9000), letter(r), r.below(10));
    case 8: return format("%05d-%c%c%c-%c%02d", 10000 + r.below(90000), letter(r), letter(r), letter(r), letter(r),
                          r.below(100));
    case 9: return format("A %03d %03d %02d %02d", r.below(1000), r.below(1000), r.below(100), r.below(100));
    default: return format("%02d %02d %d %03d %03d", r.below(100), r.below(100), r.below(10), r.below(1000),
                           r.below(1000));
    }
}

// Indexes derived from the reference tables. The group lists hold positions in mainGroups(),
// brandsOfGroup[g] holds brand positions in brands() order, and twinOf holds a make position or
// -1.
struct Lookup {
    std::vector<int> vehicleGroups, universalGroups;
    std::vector<std::vector<int>> brandsOfGroup;  // per main group
    int makeWeightTotal = 0;
    std::vector<int> twinOf;                      // per make, -1 none

    Lookup()
    {
        const auto& groups = mainGroups();
        const auto& bl = brands();
        brandsOfGroup.resize(groups.size());
        // For FRN (group 0) the inner loops collect brands 0, 2, 3, 7 and 17, in that order.
        for (int g = 0; g < int(groups.size()); ++g) {
            (groups[g].universal ? universalGroups : vehicleGroups).push_back(g);
            for (int b = 0; b < int(bl.size()); ++b)
                for (const char* code : bl[b].groups)
                    if (std::string(code) == groups[g].code) brandsOfGroup[g].push_back(b);
        }
        const auto& makes = vehicleMakes();
        for (const auto& m : makes) makeWeightTotal += m.weight;
        for (const auto& m : makes) {
            int twin = -1;
            // A make with a nullptr twin skips the search and keeps -1. A twin name that matches
            // no make also stays -1.
            for (int j = 0; m.twin && j < int(makes.size()); ++j)
                if (std::string(makes[j].name) == m.twin) twin = j;
            twinOf.push_back(twin);
        }
    }
};

const Lookup& lookup()
{
    // Built on its first use. The tables it reads are built on first call, so construction order
    // between statics does not matter.
    static const Lookup l;
    return l;
}

const std::vector<const char*>& stockNotes()
{
    static const std::vector<const char*> list = {
        "Montaj sırasında yeni bağlantı cıvatası kullanılması önerilir.",
        "Takım halinde değiştirilmesi tavsiye edilir.",
        "Ürün orijinal kutusunda ve etiketli olarak iade alınır.",
        "Şasi numarası ile uygunluk kontrolü yapınız.",
        "Klimalı araçlarda farklı kod kullanılmaktadır.",
        "Sensörlü ve sensörsüz tipleri mevcuttur, siparişte belirtiniz."};
    return list;
}

// The first draws of a family: universal or not, and the main group.
bool familyMainGroup(Rng& fr, int& mainGroup)
{
    // Draws exactly two values from fr: the 8 % universal chance, then a group picked uniformly
    // from the matching pool. productBrand depends on these being the first two draws of the
    // family stream, as they are in makeProduct.
    const Lookup& lk = lookup();
    const bool universal = fr.chance(0.08);
    const std::vector<int>& pool = universal ? lk.universalGroups : lk.vehicleGroups;
    mainGroup = pool[fr.below(int(pool.size()))];
    return universal;
}

// The members of a family come from different suppliers of the group.
int brandOf(quint64 seed, int index, int mainGroup)
{
    // One below(100) draw, from a kind-4 stream keyed by index/4, is shared by the four members of
    // a family. index % 4 then moves each member one step along the serving list. With FRN's five
    // brands and a draw of 37, members 0..3 take list slots 2, 3, 4 and 0, which are brands 3, 7,
    // 17 and 0. A group with fewer than four brands repeats brands within a family.
    const std::vector<int>& serving = lookup().brandsOfGroup[mainGroup];
    Rng br(subSeed(seed, 4, quint64(index / 4)));
    return serving[(br.below(100) + index % 4) % int(serving.size())];
}

}  // namespace

int productBrand(quint64 seed, int index)
{
    // A fresh fr with the same kind-2 seed as in makeProduct gives the same two first draws, and
    // so the same main group, without deriving the vehicle or the prices.
    Rng fr(subSeed(seed, 2, quint64(index / 4)));
    int mainGroup = 0;
    familyMainGroup(fr, mainGroup);
    return brandOf(seed, index, mainGroup);
}

void makeProduct(quint64 seed, int index, Product& p)
{
    const Lookup& lk = lookup();
    const auto& groups = mainGroups();
    const auto& bl = brands();
    const auto& makes = vehicleMakes();

    // p may be reused from an earlier call, so it is reset first. Otherwise optional fields such
    // as previousCode, note or the stock counts would carry over from the previous product.
    p = Product();
    p.index = index;
    // The stream levels nest (index/16 contains index/4), so every product of a family lies in one
    // vehicle block. All members replay the same vr and fr draws and get identical shared fields.
    Rng vr(subSeed(seed, 1, quint64(index / 16)));  // the vehicle of the block
    Rng fr(subSeed(seed, 2, quint64(index / 4)));   // the part family
    Rng r(subSeed(seed, 3, quint64(index)));        // this product

    // vehicle of the block
    int pickWeight = vr.below(lk.makeWeightTotal), make = 0;
    while (pickWeight >= makes[make].weight) pickWeight -= makes[make++].weight;
    // The loop above walks the makes, subtracting each weight until the remainder is below the
    // current one. A draw of 20 passes make 0 (16), leaves 4, and stops at make 1 (weight 15).
    const VehicleMake& vm = makes[make];
    // vr draws model and then engine in a fixed order. Adding a draw before them would change the
    // vehicle of every block.
    const int model = vr.below(int(vm.models.size()));
    const VehicleModel& mod = vm.models[model];
    const std::string engine = vm.engines[vr.below(int(vm.engines.size()))];

    // part family
    const bool universal = familyMainGroup(fr, p.mainGroup);
    const MainGroup& mg = groups[p.mainGroup];
    // From here on, fr draws the subgroup, position, base price, equivalence chance, first variant
    // and OEM numbers, in that order. The order must stay fixed, since all four members replay it.
    p.subGroup = fr.below(int(mg.subs.size()));
    const SubGroup& sg = mg.subs[p.subGroup];
    p.groupCode = mg.code;
    p.subGroupCode = sg.code;
    if (!sg.positions.empty()) p.position = sg.positions[fr.below(int(sg.positions.size()))];
    // between gives a whole number of lira from priceLo to priceHi inclusive, common to the family
    // before brand and product factors apply.
    const double familyBase = fr.between(sg.priceLo, sg.priceHi);
    const bool equivalents = fr.chance(0.45);
    // Universal parts: each member of the family is another size or grade.
    const int firstVariant = sg.variants.empty() ? 0 : fr.below(int(sg.variants.size()));
    // With six variants, firstVariant 4 and index % 4 equal to 3, the variant is (4 + 3) % 6 = 1.
    const std::string variant =
        sg.variants.empty() ? std::string() : sg.variants[(firstVariant + index % 4) % int(sg.variants.size())];
    std::string familyOem, twinOem, supersededOem;
    const int twin = lk.twinOf[make];
    // The conditions on these draws hold alike for every member: universality comes from fr, and
    // the make comes from the shared block. Conditional draws therefore still leave the members'
    // fr sequences in step.
    if (!universal) {
        familyOem = oemNumber(vm.oemStyle, fr);
        if (twin >= 0) twinOem = oemNumber(makes[twin].oemStyle, fr);
        if (fr.chance(0.3)) supersededOem = oemNumber(vm.oemStyle, fr);
    }

    p.brand = brandOf(seed, index, p.mainGroup);
    const Brand& brand = bl[p.brand];
    p.brandName = brand.name;
    // The number 1000000 + index keeps seven digits while index is at most 8999999. Prefix KRV and
    // index 42 give "KRV-1000042".
    p.code = format("%s-%07d", brand.prefix, 1000000 + index);
    p.searchCode = codeSearchForm(p.code);
    p.supplierPart = format("%d%d %03d %03d", r.between(0, 9), r.between(0, 9), r.below(1000), r.below(1000));

    // Universal parts keep make and model at -1, use the supplier part number as their OEM number
    // and carry class "UNV". " EKO SERİ" marks members whose index % 4 has wrapped past the number
    // of variants.
    if (universal) {
        p.classCode = "UNV";
        p.name = std::string(sg.name) + " " + variant;
        if (index % 4 >= int(sg.variants.size())) p.name += " EKO SERİ";
        p.oem = p.supplierPart;
        p.vehicleText = "ÜNİVERSAL";
    } else {
        p.make = make;
        p.model = model;
        p.engine = engine;
        p.classCode = mod.vehicleClass;
        // A yearTo of 0 leaves the range open, so 2015 to 0 becomes "2015-".
        const std::string years = mod.yearTo ? format("%d-%d", mod.yearFrom, mod.yearTo) : format("%d-", mod.yearFrom);
        p.name = (p.position.empty() ? std::string() : p.position + " ") + sg.name + " " + vm.name + " " + mod.name +
                 " " + engine + " " + years;
        p.oem = familyOem;
        // The family's own number comes first, under the product's make. The twin make's number
        // and the superseded number follow only when they were drawn.
        p.oems.emplace_back(familyOem, vm.name);
        if (!twinOem.empty()) p.oems.emplace_back(twinOem, makes[twin].name);
        if (!supersededOem.empty()) p.oems.emplace_back(supersededOem, vm.name);
        p.vehicleText = twin >= 0 ? std::string(vm.name) + ", " + makes[twin].name : std::string(vm.name);
        // A group with fewer suppliers than family members: the supplier's
        // second line of the same part.
        if (index % 4 >= int(lk.brandsOfGroup[p.mainGroup].size())) p.name += " EKO SERİ";
    }

    p.unit = sg.unit;
    p.carton = sg.carton;
    // Only subgroups ELK01, AKU02 and FRN02 have a minimum order above 1.
    p.minOrder = std::string(sg.code) == "ELK01" ? 4 : std::string(sg.code) == "AKU02" ? 10
               : std::string(sg.code) == "FRN02" ? 2 : 1;
    p.vat = 20;
    // The letter comes from a 13-letter string indexed by mainGroup % 13, and there are exactly
    // thirteen groups, so each group gets its own letter. Row 7 and level 3 of group 2 give
    // "C-07-03".
    p.shelf = format("%c-%02d-%02d", "ABCDEFGHKLMNP"[p.mainGroup % 13], r.between(1, 40), r.between(1, 12));

    // prices
    p.currency = brand.currency;
    // The product factor ranges from 0.92 up to but not including 1.08. A base of 1000 with factor
    // 1.25 and unit 0.5 gives 1250 lira.
    const double tl = familyBase * brand.priceFactor * (0.92 + 0.16 * r.unit());
    // Lira prices are whole lira. A foreign price is rounded to cents in its currency first, and
    // priceTl is then computed back from that rounded price. In euro, 1250 / 50.1240 gives 24.94,
    // and 24.94 × 50.1240 gives 1250.09.
    if (p.currency == 0) {
        p.price = std::round(tl);
        p.priceTl = p.price;
    } else {
        p.price = round2(tl / demoRate(p.currency));
        p.priceTl = round2(p.price * demoRate(p.currency));
    }
    // The purchase price falls between 42 % and 62 % of the lira list price.
    p.purchasePrice = round2(p.priceTl * (0.42 + 0.2 * r.unit()));
    if (r.chance(0.05)) {
        p.priceChangedDaysAgo = r.between(0, 29);
        // Dividing by 1.03 to 1.15 makes the previous price 3 % to 15 % below... rather, the
        // current price is that much above it.
        p.previousPrice = round2(p.price / (1.0 + r.between(3, 15) / 100.0));
    }
    // The limit is 0, 5, 10 or 15 percent.
    p.discountLimit = r.chance(0.4) ? 5.0 * r.between(1, 3) : 0.0;
    p.points = r.chance(0.3) ? r.between(1, 20) : 0;

    // stock
    static const double inStock[4] = {0.62, 0.42, 0.38, 0.15};
    p.minStock = r.between(2, 8);
    p.maxStock = p.minStock * r.between(10, 30);
    // Warehouses are stocked with falling odds, from 62 % down to 15 %. Goods on the way or at
    // receipt are drawn only for an empty warehouse. totalIn is set to balance plus totalOut, so
    // in minus out always equals the balance.
    for (int w = 0; w < 4; ++w) {
        if (r.chance(inStock[w])) p.balance[w] = r.chance(0.2) ? r.between(1, 400) : r.between(1, 40);
        if (p.balance[w] == 0 && r.chance(0.25)) p.onTheWay[w] = r.between(5, 60);
        if (p.balance[w] == 0 && r.chance(0.04)) p.atReceipt[w] = r.between(2, 30);
        p.totalOut[w] = r.between(0, 300);
        p.totalIn[w] = p.balance[w] + p.totalOut[w];
    }
    // True when the fourth warehouse holds, expects or is receiving anything.
    p.hasWarehouse4 = p.balance[3] > 0 || p.onTheWay[3] > 0 || p.atReceipt[3] > 0;
    if (r.chance(0.35)) p.factory = r.between(10, 500);
    p.supplyDays = r.between(2, 21);
    p.onOrderOnly = r.chance(0.05);
    p.callUs = r.chance(0.01);

    // flags and texts
    p.isNew = r.chance(0.03);
    // New products are 0 to 45 days old, and others 60 to 2500 days.
    p.createdDaysAgo = p.isNew ? r.between(0, 45) : r.between(60, 2500);
    p.opportunity = r.chance(0.02);
    p.rowColour = r.chance(0.03) ? r.between(1, 3) : 0;
    // The equivalence draw belongs to the family, so all four members share group index/4 + 1 or
    // none at all. Indexes 8 to 11 give group 3.
    p.equivalenceGroup = equivalents ? index / 4 + 1 : 0;
    // Prefix KRV and index 42 give "KRV.300042".
    if (r.chance(0.04)) p.previousCode = format("%s.%06d", brand.prefix, 300000 + index);
    if (r.chance(0.05)) p.note = stockNotes()[r.below(int(stockNotes().size()))];
    if (r.chance(0.01)) p.warning = "Bu ürün sipariş üzerine getirilir ve iade alınmaz. Devam etmek istiyor musunuz?";
    if (r.chance(0.4)) {
        p.info = std::string("Ürün: ") + p.name + "\nMarka: " + brand.name + " (" + brand.country + ")" +
                 "\nÜretici kodu: " + p.oem + "\nBirim: " + p.unit + ", koli içi " + format("%d", sg.carton) +
                 (universal ? std::string("\nTüm araçlara uygundur.") : "\nUyumlu araçlar: " + p.vehicleText);
    }

    // campaigns: 1 winter care (percent), 2 brakes at net price, 3 filter days (percent)
    if (r.chance(0.02)) {
        // Brake parts always get campaign 2, with a net price of 70 % to 85 % of priceTl. The four
        // filter subgroups get campaign 3 and all other parts campaign 1, both with 5, 10, 15 or
        // 20 percent.
        const std::string sub = sg.code;
        if (p.groupCode == "FRN") {
            p.campaign = 2;
            p.campaignValue = round2(p.priceTl * (0.70 + 0.15 * r.unit()));
        } else {
            p.campaign = (sub == "MTR01" || sub == "MTR02" || sub == "MTR03" || sub == "KLM01") ? 3 : 1;
            p.campaignValue = 5.0 * r.between(1, 4);
        }
    }
}

// The checks run in priority order and the first match wins. callUs overrides any stock, and a
// balance above minStock counts as in stock. A balance of 3 against a minStock of 5 gives "2KRT".
// A product with nothing held, incoming or orderable gives "5YOK".
const char* stockState(const Product& p, int w)
{
    if (p.callUs) return "3ARA";
    if (p.balance[w] > p.minStock) return "1VAR";
    if (p.balance[w] > 0) return "2KRT";
    if (p.atReceipt[w] > 0) return "3MAL";
    if (p.onTheWay[w] > 0) return "3YOL";
    if (p.factory > 0) return "3TOP";
    if (p.onOrderOnly) return "4SU";
    return "5YOK";
}

}  // namespace demo
