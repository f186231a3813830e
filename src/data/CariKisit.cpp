/*
 * Turns a salesman's restriction text, fragments such as "AND il = 'X' AND GRUBU IN ('A','B')",
 * into column and value conditions, accepting only the columns of a fixed list and quoted
 * literals. Reader tokenises one fragment; parseKisit reads its conditions; cariKisiti joins the
 * fragments of the list and caps the total number of values; cariKoduKosullari rewrites each
 * column as a VW_CARIBAKIYE subquery keyed by a code column; izinliCariler uses these to ask
 * whether one customer passes, with every value bound as a parameter.
 */
#include "data/CariKisit.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"

namespace data {

namespace {

// The customer columns a restriction may name, spelt as VW_CARIBAKIYE has them.
const QStringList& kisitColumns()
{
    // The spelling here, not the one in the restriction text, is what later goes into SQL.
    static const QStringList columns = {QStringLiteral("PLASIYER_KODU"), QStringLiteral("cari_kod"),
                                        QStringLiteral("GRUBU"),         QStringLiteral("Kosul_Kodu"),
                                        QStringLiteral("il"),            QStringLiteral("ilce"),
                                        QStringLiteral("AYNICARI")};
    return columns;
}

// A small reader over the restriction text.
class Reader {
public:
    explicit Reader(const QString& text) : m_s(text) {}

    void skipSpace()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace()) ++m_i;
    }
    bool atEnd()
    {
        skipSpace();
        return m_i >= m_s.size();
    }
    bool punct(QChar c)
    {
        skipSpace();
        if (m_i < m_s.size() && m_s[m_i] == c) {
            ++m_i;
            return true;
        }
        return false;
    }
    // A bare word of letters, digits and '_', or one in brackets.
    std::optional<QString> word()
    {
        skipSpace();
        // The bracketed name is taken verbatim up to the first ']', spaces included; on a missing
        // ']' the '[' is already consumed, but the whole fragment then fails.
        if (punct(QLatin1Char('['))) {
            const int end = int(m_s.indexOf(QLatin1Char(']'), m_i));
            if (end < 0) return std::nullopt;
            const QString w = m_s.mid(m_i, end - m_i);
            m_i = end + 1;
            return w;
        }
        const int start = m_i;
        while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == QLatin1Char('_'))) ++m_i;
        if (m_i == start) return std::nullopt;
        return m_s.mid(start, m_i - start);
    }
    bool keyword(const char* k)
    {
        // The position is restored so a word that is not the keyword can be read again; matching
        // is case-insensitive, so "and" works, but "ANDil" is one word and fails.
        const int save = m_i;
        const auto w = word();
        if (w && w->compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return true;
        m_i = save;
        return false;
    }
    // 'text' or N'text', with '' for a quote inside.
    std::optional<QString> literal()
    {
        skipSpace();
        // The N prefix is consumed only when a quote follows it directly.
        if (m_i < m_s.size() && (m_s[m_i] == QLatin1Char('N') || m_s[m_i] == QLatin1Char('n')) &&
            m_i + 1 < m_s.size() && m_s[m_i + 1] == QLatin1Char('\''))
            ++m_i;
        if (m_i >= m_s.size() || m_s[m_i] != QLatin1Char('\'')) return std::nullopt;
        ++m_i;
        QString out;
        while (m_i < m_s.size()) {
            if (m_s[m_i] == QLatin1Char('\'')) {
                // A doubled quote yields one quote: 'O''Brien' reads as O'Brien.
                if (m_i + 1 < m_s.size() && m_s[m_i + 1] == QLatin1Char('\'')) {
                    out += QLatin1Char('\'');
                    m_i += 2;
                    continue;
                }
                ++m_i;
                return out;
            }
            out += m_s[m_i++];
        }
        // An unterminated literal fails.
        return std::nullopt;
    }

private:
    QString m_s;
    int m_i = 0;
};

std::optional<QString> whitelisted(const QString& name)
{
    // Example: "plasiyer_kodu" answers "PLASIYER_KODU"; an unlisted name answers nullopt.
    for (const QString& c : kisitColumns())
        if (c.compare(name, Qt::CaseInsensitive) == 0) return c;
    return std::nullopt;
}

}  // namespace

// An empty or blank fragment gives an empty list, not a failure; "AND c.il IN ('A','B')" gives one
// condition il with values A and B.
std::optional<QVector<KisitKosulu>> parseKisit(const QString& fragment)
{
    QVector<KisitKosulu> out;
    Reader r(fragment);
    while (!r.atEnd()) {
        if (!r.keyword("AND")) return std::nullopt;
        auto name = r.word();
        // An alias in front (c.PLASIYER_KODU) is allowed.
        if (name && r.punct(QLatin1Char('.'))) name = r.word();
        if (!name) return std::nullopt;
        const auto column = whitelisted(*name);
        if (!column) return std::nullopt;
        KisitKosulu k{*column, {}};
        // Only '=' and IN are understood; LIKE, '<>' and an empty "()" all fail.
        if (r.punct(QLatin1Char('='))) {
            const auto v = r.literal();
            if (!v) return std::nullopt;
            k.values << *v;
        } else if (r.keyword("IN")) {
            if (!r.punct(QLatin1Char('('))) return std::nullopt;
            do {
                const auto v = r.literal();
                if (!v) return std::nullopt;
                k.values << *v;
            } while (r.punct(QLatin1Char(',')));
            if (!r.punct(QLatin1Char(')'))) return std::nullopt;
        } else {
            return std::nullopt;
        }
        out << k;
    }
    return out;
}

CariKisiti cariKisiti(const QStringList& plasiyerCariKisit)
{
    CariKisiti out;
    // The count runs across all fragments, not per fragment.
    int values = 0;
    for (const QString& fragment : plasiyerCariKisit) {
        const auto parsed = parseKisit(fragment);
        if (!parsed) {
            // One bad fragment discards the conditions of the earlier good ones as well.
            out.kosullar.clear();
            out.hata = QStringLiteral("Plasiyer cari kısıtı anlaşılamadı, cari seçilemez:\n") + fragment.trimmed();
            return out;
        }
        for (const KisitKosulu& k : *parsed) values += int(k.values.size());
        // The cap is tested after each fragment is counted; the fragment that crosses it is named,
        // cut to 200 characters.
        if (values > kEnFazlaKisitDegeri) {
            out.kosullar.clear();
            out.hata = QStringLiteral("Plasiyer cari kısıtında çok fazla değer var (en çok %1), cari seçilemez:\n")
                           .arg(kEnFazlaKisitDegeri) +
                       fragment.trimmed().left(200);
            return out;
        }
        out.kosullar += *parsed;
    }
    return out;
}

QVector<KisitKosulu> cariKoduKosullari(const QVector<KisitKosulu>& kosullar, const QString& kodKolonu)
{
    QVector<KisitKosulu> out;
    out.reserve(kosullar.size());
    for (const KisitKosulu& k : kosullar) {
        // Example: il with code column TB_CARISABIT.CARI_KOD becomes "(SELECT v.il FROM
        // VW_CARIBAKIYE v WHERE v.cari_kod = TB_CARISABIT.CARI_KOD)".
        const QString column =
            QStringLiteral("(SELECT v.%1 FROM VW_CARIBAKIYE v WHERE v.cari_kod = %2)").arg(k.column, kodKolonu);
        out.push_back({column, k.values});
    }
    return out;
}

db::RowSet izinliCariler(shell::AppContext& ctx, const QString& cariKod)
{
    const TProgramUser& u = *ctx.user;
    const CariKisiti kisit = cariKisiti(u.PlasiyerCariKisit);
    // An unusable restriction or an empty code gives an empty result without a query.
    if (!kisit.kullanilabilir() || cariKod.isEmpty())
        return db::RowSet();
    QStringList sql{QStringLiteral("SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:CARIKOD")};
    // The salesman filter is added only when CariPlasiyerKodu is set, and bound under the same
    // test.
    if (!u.CariPlasiyerKodu.isEmpty())
        sql << QStringLiteral("AND PLASIYER_KODU =:PLASIYERKODU");
    const QVector<KisitKosulu> kosullar = cariKoduKosullari(kisit.kosullar, QStringLiteral("TB_CARISABIT.CARI_KOD"));
    QVector<std::pair<QString, QString>> degerler;
    for (int k = 0; k < kosullar.size(); ++k) {
        QStringList yerler;
        for (int v = 0; v < kosullar[k].values.size(); ++v) {
            // Placeholders are numbered by condition and value: the second value of the first
            // condition is KISIT0_1.
            const QString ad = QStringLiteral("KISIT%1_%2").arg(k).arg(v);
            yerler << QLatin1Char(':') + ad;
            degerler.push_back({ad, kosullar[k].values[v]});
        }
        // A condition without values lets nobody through.
        sql << (yerler.isEmpty() ? QStringLiteral("AND 1=0")
                                 : QStringLiteral("AND %1 IN (%2)").arg(kosullar[k].column, yerler.join(QLatin1Char(','))));
    }
    db::Query q(*ctx.company, sql);
    q.bindText(QStringLiteral("CARIKOD"), cariKod);
    if (!u.CariPlasiyerKodu.isEmpty())
        q.bindText(QStringLiteral("PLASIYERKODU"), u.CariPlasiyerKodu);
    // Values are bound by name after the statement is built, in the order they were collected.
    for (const auto& [ad, deger] : degerler)
        q.bindText(ad, deger);
    return q.open();
}

}  // namespace data
