// orvane::isbnText: the ISBN-10, ISBN-13 and ISSN texts of EAN 13 data, hyphenated at the places the
// ISBN agency's range table gives. The expected texts are those the books and serials carry (their
// publishers' printed numbers, cross-checked with python-stdnum's isbn.format).
#include "TestSupport.h"
#include "orvane/Encode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using orvane::IsbnMode;
using orvane::test::Show;

struct IsbnCase
{
    std::u16string_view data;
    std::u16string_view isbn13;
    std::u16string_view isbn10; // empty: a 979 number has no ISBN-10 worth printing, not checked
};

// clang-format off
constexpr IsbnCase ISBNS[] = {
    {u"9780201379624", u"ISBN 978-0-201-37962-4",   u"ISBN 0-201-37962-7"},   // 0: English, 3-digit publisher
    {u"9780306406157", u"ISBN 978-0-306-40615-7",   u"ISBN 0-306-40615-2"},
    {u"9780804429573", u"ISBN 978-0-8044-2957-3",   u"ISBN 0-8044-2957-X"},   // ISBN-10 check digit X
    {u"9781402894626", u"ISBN 978-1-4028-9462-6",   u"ISBN 1-4028-9462-7"},
    {u"9783161484100", u"ISBN 978-3-16-148410-0",   u"ISBN 3-16-148410-X"},   // German, 2-digit publisher
    {u"9784873113364", u"ISBN 978-4-87311-336-4",   u"ISBN 4-87311-336-9"},   // 5: Japan, 5-digit publisher
    {u"9787115275790", u"ISBN 978-7-115-27579-0",   u"ISBN 7-115-27579-3"},   // China
    {u"9788025700006", u"ISBN 978-80-257-0000-6",   u"ISBN 80-257-0000-3"},   // Czech/Slovak, 2-digit group
    {u"9786071600004", u"ISBN 978-607-16-0000-4",   u"ISBN 607-16-0000-6"},   // Mexico, 3-digit group
    {u"9789993710561", u"ISBN 978-99937-1-056-1",   u"ISBN 99937-1-056-3"},   // Macau, 5-digit group
    {u"9791090636071", u"ISBN 979-10-90636-07-1",   u""},                     // 10: France under 979
    {u"9798602405453", u"ISBN 979-8-6024-0545-3",   u""},                     // United States under 979
    // No group 66 under 978: nothing is guessed, the rest stays in one piece.
    {u"9786600000008", u"ISBN 978-660000000-8",     u"ISBN 660000000-7"},
};
// clang-format on

TEST(IsbnTest, HyphensFallWhereTheRangeTableSays)
{
    for (const IsbnCase& c : ISBNS) {
        SCOPED_TRACE(Show(c.data));
        EXPECT_EQ(Show(orvane::isbnText(std::u16string(c.data), IsbnMode::Isbn13)), Show(c.isbn13));
        if (!c.isbn10.empty()) {
            EXPECT_EQ(Show(orvane::isbnText(std::u16string(c.data), IsbnMode::Isbn10)), Show(c.isbn10));
        }
    }
}

TEST(IsbnTest, TakesTheDigitsAsEan13Does)
{
    // Twelve digits with or without the check digit, typed with hyphens or with a wrong check digit:
    // EAN 13 draws the same symbol for each, and its text is the same.
    for (std::u16string_view data : {u"978020137962", u"9780201379624", u"978-0-201-37962-4",
                                     u"9780201379620", u"ISBN 978 0 201 37962 4"}) {
        SCOPED_TRACE(Show(data));
        EXPECT_EQ(Show(orvane::isbnText(std::u16string(data), IsbnMode::Isbn13)),
                  Show(u"ISBN 978-0-201-37962-4"));
        EXPECT_EQ(Show(orvane::isbnText(std::u16string(data), IsbnMode::Isbn10)),
                  Show(u"ISBN 0-201-37962-7"));
    }
    EXPECT_EQ(orvane::isbnText(u"9780201379624", IsbnMode::None), u"");
}

TEST(IsbnTest, IssnTakesDigitsFourToTen)
{
    // An ISSN's EAN 13 is 977, the seven digits of the ISSN without its check digit, two more digits
    // (a price or variant code) and the EAN check digit.
    struct IssnCase
    {
        std::u16string_view data;
        std::u16string_view issn;
    };
    for (const IssnCase& c : {IssnCase{u"9770317847001", u"ISSN 0317-8471"},
                              IssnCase{u"977105012400", u"ISSN 1050-124X"}, // check digit X
                              IssnCase{u"977204936300", u"ISSN 2049-3630"}}) {
        SCOPED_TRACE(Show(c.data));
        EXPECT_EQ(Show(orvane::isbnText(std::u16string(c.data), IsbnMode::Issn)), Show(c.issn));
    }
}

TEST(IsbnTest, EncodeGivesTheTextForEan13Only)
{
    const orvane::Options options{.isbn = IsbnMode::Isbn13};
    const orvane::Result ean13 = orvane::encode(*orvane::findSymbology("EAN 13"), "9780201379624", options);
    EXPECT_EQ(Show(ean13.isbnText), Show(u"ISBN 978-0-201-37962-4"));
    // The text rides along: the symbol itself is the one without it.
    EXPECT_EQ(ean13.encoded, orvane::encode(*orvane::findSymbology("EAN 13"), "9780201379624").encoded);
    EXPECT_EQ(orvane::encode(*orvane::findSymbology("UPC A"), "9780201379624", options).isbnText, u"");
    EXPECT_EQ(orvane::encode(*orvane::findSymbology("EAN 13"), "9780201379624").isbnText, u"");
}

TEST(IsbnTest, OnlyBooksAndSerialsCarryAText)
{
    // Books start with 978 (979 too for ISBN-13, which has no ISBN-10), serials with 977; a grocery
    // number has no book text, whatever mode the window's selector is left at.
    struct Case
    {
        const char* data;
        IsbnMode mode;
        std::u16string_view text;
    };
    const Case cases[] = {
        {"979100000001", IsbnMode::Isbn13, u"ISBN 979-10-00-00001-5"},
        {"979100000001", IsbnMode::Isbn10, u""},
        {"977031784710", IsbnMode::Issn, u"ISSN 0317-8471"},
        {"977031784710", IsbnMode::Isbn13, u""},
        {"978020137962", IsbnMode::Issn, u""},
        {"590123412345", IsbnMode::Isbn10, u""},
        {"590123412345", IsbnMode::Isbn13, u""},
        {"", IsbnMode::Isbn13, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const orvane::Result r = orvane::encode(*orvane::findSymbology("EAN 13"), c.data, {.isbn = c.mode});
        EXPECT_EQ(Show(r.isbnText), Show(c.text));
    }
}

} // namespace
