// The settings' text encoding and the amount in words: any text encodes and
// decodes back as its Turkish code-page form, any text decodes without harm,
// and any amount is written out (or gives nothing when it is not a number).
#include "FuzzInput.h"

#include "shell/AmountInWords.h"
#include "shell/TextEncoding.h"
#include "shell/TurkishCodePage.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 16 * 1024) return 0;
    const QString text = fuzz::text(data, size);
    (void)shell::decodeText(text);
    const QString asStored = shell::fromCodePage1254(shell::toCodePage1254(text));
    fuzz::require(shell::decodeText(shell::encodeText(text)) == asStored, "decoding gives the text back");

    if (size >= sizeof(double) + 1) {
        double amount = 0;
        std::memcpy(&amount, data + 1, sizeof amount);
        const int form = int(data[0] % 4);  // 3 is no form
        const QString words = shell::amountInWords(form, amount);
        if (std::isnan(amount) || std::isinf(amount) || form == 3)
            fuzz::require(words.isEmpty(), "no words for what is not an amount");
        // Amounts as documents have them: whole kuruş below a trillion lira.
        qint64 kurus = 0;
        std::memcpy(&kurus, data + 1, sizeof kurus);
        const double tutar = double(kurus % 100000000000000LL) / 100.0;
        fuzz::require(!shell::amountInWords(shell::AmountForm::LiraAndKurus, tutar).isEmpty() || tutar == 0,
                      "an amount has words");
    }
    return 0;
}
