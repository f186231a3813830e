/*
 * Adding shifts every entry one slot toward 0, dropping slot 0, so the newest sits in slot 20;
 * stepping back wraps.
 */
#include "catalogue/AramaGecmisi.h"

#include <algorithm>

namespace catalogue {

void AramaGecmisi::ekle(const AramaGecmisKaydi& kayit)
{
    std::move(m_slotlar.begin() + 1, m_slotlar.end(), m_slotlar.begin());
    m_slotlar.back() = kayit;
}

const AramaGecmisKaydi& AramaGecmisi::geri()
{
    m_imlec = m_imlec == 0 ? kSlotSayisi - 1 : m_imlec - 1;
    return m_slotlar[m_imlec];
}

}  // namespace catalogue
