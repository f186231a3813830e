#pragma once

#include <QString>

namespace testsupport {

// A stand-in search procedure (ap_Liste) for tests: the fourteen parameters
// the search page sends, then the given body.
inline QString aramaProseduru(const char* aciklama, const char* govde)
{
    return QStringLiteral("-- ") + QString::fromUtf8(aciklama) + QStringLiteral(R"(
-- PARAM @METIN text
-- PARAM @MARKA text
-- PARAM @CARIKOD text
-- PARAM @ANAGRUP text
-- PARAM @ALTGRUP1 text
-- PARAM @ALTGRUP2 text
-- PARAM @ARACMARKA text
-- PARAM @ARACMODEL text
-- PARAM @MUADIL text
-- PARAM @TAMAMLAYICI text
-- PARAM @STOKDURUM text
-- PARAM @KMP bool
-- PARAM @YENI bool
-- PARAM @ISPLASIYER bool
)") + QString::fromUtf8(govde);
}

}  // namespace testsupport
