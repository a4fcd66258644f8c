// Prints the amount texts of 1234.5 and -1234.5 in the user's regional format, one a line: the
// registry test starts it after writing the settings, as a freshly started program reads them.
#include <quibel/system_currency.hpp>

#include <cstdio>

int main() {
    const quibel::CurrencyFormat format = quibel::system_currency_format();
    const quibel::Amount amount = quibel::Amount::from_decimal("1234.5");
    std::printf("%s\n%s\n", quibel::betrag_text(amount, format).c_str(),
                quibel::betrag_text(-amount, format).c_str());
}
