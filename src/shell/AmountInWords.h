#pragma once

#include <QString>

namespace shell {

// What the amount routine writes out.
enum class AmountForm {
    LiraAndKurus = 0,  // "BİNİKİYÜZELLİ.TL / ELLİ.KR "
    LiraOnly = 1,      // "BİNİKİYÜZELLİ.TL "
    KurusOnly = 2,     // "ELLİ.KR "
};

// An amount written out in Turkish words for printed documents, words joined
// without spaces. The amount is rounded to whole kuruş (half away from zero,
// on the decimal the amount shows, so 1,005 gives 1 lira 1 kuruş). A lira or
// kuruş part of zero gives no words. A negative amount is written for its
// magnitude after "EKSİ". Amounts of 10^18 lira and more, and values that are
// not numbers, give empty text.
QString amountInWords(AmountForm form, double amount);
// The same with the form as its number 0, 1 or 2; any other number gives
// empty text.
QString amountInWords(int form, double amount);

}  // namespace shell
