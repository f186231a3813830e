#pragma once

#include <QIcon>

namespace shell {

// The pictures of the main window's tool buttons, drawn rather than loaded so
// that they are sharp at every size.
enum class ToolIcon {
    Arama,          // magnifier
    Sepet,          // basket
    Siparis,        // order form
    Stok,           // stacked boxes
    Kampanya,       // megaphone
    Finans,         // coins
    Katalog,        // open book
    WebKatalog,     // globe
    Plasiyer,       // person
    SatisDestek,    // headset
    OemFiyat,       // price tag
    SanalPos,       // payment card
    Iade,           // return arrow
    Hakkinda,       // "i" in a circle
    UzakDestek,     // screen
    Sifre,          // key
    TakipListesi,   // eye
    Kisayol,        // keyboard
    CariSecim,      // two people
    OrtalamaVade,   // calendar
    MusteriBilgi,   // card with a person
};

QIcon toolIcon(ToolIcon icon);

}  // namespace shell
