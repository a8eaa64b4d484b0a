#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/item_reader.h"
#include "core/platform/line_writer.h"
#include "core/platform/text.h"
#include "tests/support/temp_dir.h"

using namespace vantora;

TEST(LettoreItem, ItemsAcrossCommasBlanksAndLines) {
    LettoreItem r("\"VERSIONE 5\",12, 3.5\r\n 1  -2 ,\r\n\"a, b\" , plain text ,7\r\n,\r\nlast", "t.geo");
    EXPECT_EQ(r.LeggiTesto(), "VERSIONE 5");
    EXPECT_EQ(r.LeggiLong(), 12);
    EXPECT_FLOAT_EQ(r.LeggiSingle(), 3.5f);
    EXPECT_EQ(r.Riga(), 2);
    EXPECT_EQ(r.LeggiLong(), 1);   // blank ends a number
    EXPECT_EQ(r.LeggiLong(), -2);
    EXPECT_EQ(r.LeggiLong(), 0);   // trailing comma: one empty item
    EXPECT_EQ(r.LeggiTesto(), "a, b");
    EXPECT_EQ(r.LeggiTesto(), "plain text");
    EXPECT_EQ(r.LeggiInteger(), 7);
    EXPECT_EQ(r.LeggiSingle(), 0.f);  // ",": two empty items
    EXPECT_EQ(r.LeggiSingle(), 0.f);
    EXPECT_EQ(r.LeggiRiga(), "last");
    EXPECT_TRUE(r.FineFile());
    EXPECT_THROW(r.LeggiLong(), ErroreLettura);
}

TEST(LettoreItem, SkippedLineIsTheWholeNextLineAfterAnItemThatEndedItsLine) {
    LettoreItem r("1\r\nskipped, 99\r\n2, 3\r\nrest, of line\r\n", "t.geo");
    EXPECT_EQ(r.LeggiLong(), 1);
    r.SaltaRiga();
    EXPECT_EQ(r.LeggiLong(), 2);
    r.SaltaRiga();  // the rest of "2, 3"
    EXPECT_EQ(r.LeggiRiga(), "rest, of line");
}

TEST(LettoreItem, FreeItemsAndMarkers) {
    LettoreItem r("\"TRAVI FINE\", 12.5, TRAVI FINE, \"7\"", "t.geo");
    const ItemLibero a = r.LeggiLibero();
    EXPECT_TRUE(a.Uguale("TRAVI FINE"));
    const ItemLibero b = r.LeggiLibero();
    EXPECT_TRUE(b.numerico);
    EXPECT_DOUBLE_EQ(b.valore, 12.5);
    EXPECT_FALSE(b.Uguale("12.5"));  // a number never equals a marker
    EXPECT_TRUE(r.LeggiLibero().Uguale("TRAVI FINE"));
    EXPECT_EQ(r.ComeLong(r.LeggiLibero()), 7);  // a quoted number is still a number
}

TEST(LettoreItem, ReadErrorsNameFileAndLine) {
    struct Caso {
        const char* testo;
        int tipo;  // 0 Long, 1 Integer, 2 Single
        long riga;
    } casi[] = {
        {"1\r\nabc", 0, 2},
        {"40000", 1, 1},
        {"2147483648", 0, 1},
        {"1e39", 2, 1},
        {"12abc", 2, 1},
        {"--1", 0, 1},
        {"", 0, 0},  // nothing to read
    };
    for (const auto& c : casi) {
        LettoreItem r(c.testo, "dati.geo");
        if (std::string(c.testo).rfind("1\r\n", 0) == 0) r.LeggiLong();
        try {
            if (c.tipo == 0) r.LeggiLong();
            else if (c.tipo == 1) r.LeggiInteger();
            else r.LeggiSingle();
            ADD_FAILURE() << "no error for " << c.testo;
        } catch (const ErroreLettura& e) {
            EXPECT_EQ(e.file(), "dati.geo");
            EXPECT_EQ(e.riga(), c.riga) << c.testo;
        }
    }
}

TEST(LettoreItem, IntegersRoundHalvesToEven) {
    LettoreItem r("2.5, 3.5, -2.5, .5e1, +4", "t");
    EXPECT_EQ(r.LeggiLong(), 2);
    EXPECT_EQ(r.LeggiLong(), 4);
    EXPECT_EQ(r.LeggiLong(), -2);
    EXPECT_EQ(r.LeggiLong(), 5);
    EXPECT_EQ(r.LeggiLong(), 4);
}

TEST(LettoreItem, RefusedItemNamesTheLineWhereItBegan) {
    // The item ended its line, so reading has moved on: the error still
    // names the item's own line.
    struct Caso {
        const char* testo;
        int tipo;  // 0 Long, 1 Integer, 2 Single
        long riga;
    } casi[] = {{"1\r\nabc\r\n3\r\n", 0, 2}, {"1\r\n70000\r\n3\r\n", 1, 2}, {"1\r\n1e39 \r\n3\r\n", 2, 2}};
    for (const auto& c : casi) {
        LettoreItem r(c.testo, "t.geo");
        (void)r.LeggiLong();
        try {
            if (c.tipo == 0) (void)r.LeggiLong();
            if (c.tipo == 1) (void)r.LeggiInteger();
            if (c.tipo == 2) (void)r.LeggiSingle();
            ADD_FAILURE() << c.testo;
        } catch (const ErroreLettura& e) {
            EXPECT_EQ(e.riga(), c.riga) << c.testo;
        }
        EXPECT_EQ(r.RigaUltimoItem(), c.riga);
    }
}

// A value checked once the reader has moved past its line: ErroreValore names
// the line of the last item, ErroreRiga a line kept from before, Errore the
// line where the reader stands (the structure's faults); the message is the
// reader's own, with the file.
TEST(LettoreItem, ValueRefusedAfterReadingNamesItsLine) {
    LettoreItem r("0\r\n7, 8\r\n9\r\n", "t.geo");
    (void)r.LeggiLong();
    const long rigaPrimo = r.RigaUltimoItem();
    (void)r.LeggiLong();
    (void)r.LeggiLong();
    EXPECT_EQ(r.Riga(), 3);
    const auto riga = [](auto&& lancia) {
        try {
            lancia();
        } catch (const ErroreLettura& e) {
            EXPECT_EQ(e.file(), "t.geo");
            EXPECT_EQ(e.descrizione(), "non valido");
            return e.riga();
        }
        ADD_FAILURE() << "no error";
        return 0L;
    };
    EXPECT_EQ(riga([&] { r.ErroreValore("non valido"); }), 2);
    EXPECT_EQ(riga([&] { r.ErroreRiga(rigaPrimo, "non valido"); }), 1);
    EXPECT_EQ(riga([&] { r.Errore("non valido"); }), 3);
    try {
        r.ErroreRiga(rigaPrimo, "non valido");
    } catch (const ErroreLettura& e) {
        EXPECT_STREQ(e.what(), "Errore di lettura del file t.geo, riga 1: non valido");
    }
}

TEST(LettoreItem, LinesLeftBoundACount) {
    LettoreItem r("3\r\na\r\nb\r\n", "t.geo");
    EXPECT_EQ(r.RigheRimaste(), 3u);
    EXPECT_EQ(r.LeggiLong(), 3);
    EXPECT_EQ(r.RigheRimaste(), 2u);
    r.SaltaRiga();
    r.SaltaRiga();
    EXPECT_EQ(r.RigheRimaste(), 0u);
}

TEST(ValoreIniziale, LeadingNumber) {
    struct Caso {
        const char* t;
        double v;
    } casi[] = {{"VERSIONE 5", 0}, {" 20", 20}, {"5.5abc", 5.5}, {"  -3e2x", -300}, {"e5", 0}, {"", 0}, {"7e", 7}};
    for (const auto& c : casi) EXPECT_DOUBLE_EQ(ValoreIniziale(c.t), c.v) << c.t;
}

TEST(ScritturaRighe, IntegersAndPrintZones) {
    EXPECT_EQ(CampoIntero(20), " 20 ");
    EXPECT_EQ(CampoIntero(-1), "-1 ");
    EXPECT_EQ(InZone({" 2 ", " 1 ", " 10 "}), " 2 " + std::string(11, ' ') + " 1 " + std::string(11, ' ') + " 10 ");
    EXPECT_EQ(InZone({"0.200000", "0.200000"}), "0.200000      0.200000");
    // A field that fills its zone leaves a blank before the next: zone 3.
    EXPECT_EQ(InZone({"12345678901234", "x"}), "12345678901234" + std::string(14, ' ') + "x");
    FileTesto f;
    f.Riga("Profondit\xC3\xA0");
    f.Riga("");
    EXPECT_EQ(f.Contenuto(), "Profondit\xE0\r\n\r\n");
}

// Every number a file can hold reads as the general decimal conversion reads
// it, whichever path the reader takes (short fixed decimals or the general
// one): fixed texts of 0 to 9 decimals, 15 to 17 significant digits around
// 2^53, exponents, leading points and zeros.
TEST(LettoreItem, NumbersReadAsTheGeneralConversion) {
    std::vector<std::string> testi = {"0", "-0", "0.000000", "-0.000000", "7", "123456789012345",
                                      "9007199254740992", "9007199254740993", "9007199254740993.5",
                                      "12345678901234567", "0.1", ".5", "-.25", "1e3", "2.5E-3", "1.",
                                      "00012.50", "3.4028235e38", "0.0000000000000000000001234",
                                      "123456.7890123456789"};
    unsigned long long x = 88172645463325252ull;
    for (int k = 0; k < 20000; ++k) {  // pseudo-random fixed texts as the writers produce them
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        const int decimali = static_cast<int>(x % 10);
        const double v = static_cast<double>(static_cast<long long>(x >> 20) % 2000000001 - 1000000000) / 997.0;
        char b[64];
        const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, decimali);
        testi.emplace_back(b, r.ptr);
    }
    std::string file;
    for (const auto& t : testi) file += t + "\r\n";
    LettoreItem r(file, "n.geo");
    for (const auto& t : testi) {
        const std::string_view s = t[0] == '-' ? std::string_view(t).substr(1) : std::string_view(t);
        double atteso = 0;
        std::from_chars(s.data(), s.data() + s.size(), atteso, std::chars_format::general);
        if (t[0] == '-') atteso = -atteso;
        const double letto = r.LeggiDouble();
        EXPECT_EQ(std::bit_cast<std::uint64_t>(letto), std::bit_cast<std::uint64_t>(atteso)) << t;
    }
    EXPECT_TRUE(r.FineFile());
}

// Lines ended by CR LF, LF or CR, Windows-1252 characters beyond ASCII and a
// last line without its end, read in place line by line as DividiRighe
// splits them.
TEST(LettoreItem, LinesAsDividiRigheSplitsThem) {
    const std::string file = "VERSIONE 20\r\n\r\nperch\xE8 \x80 5\nx\ry,\r\n\r\n  \x93quoted\x94  \r\nlast";
    const std::vector<std::string> righe = DividiRighe(file);
    ASSERT_EQ(righe.size(), 8u);
    EXPECT_EQ(righe[2], "perch\xC3\xA8 \xE2\x82\xAC 5");
    EXPECT_EQ(righe[6], "  \xE2\x80\x9Cquoted\xE2\x80\x9D  ");
    LettoreItem r(file, "l.geo");
    EXPECT_EQ(r.RigheRimaste(), 8u);
    for (std::size_t i = 0; i < righe.size(); ++i) EXPECT_EQ(r.LeggiRiga(), righe[i]) << i;
    EXPECT_TRUE(r.FineFile());
    EXPECT_EQ(r.RigheRimaste(), 0u);
    EXPECT_THROW(r.LeggiRiga(), ErroreLettura);
}

// The line count that bounds every count read from a file: CR LF, LF and a
// lone CR each end a line wherever they fall, at the edges of the blocks the
// count scans at a time and across the stretches of a large file.
TEST(ContaRighe, AgreesWithDividiRighe) {
    const std::string fini[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\r", "\r\n\r"};
    for (const std::string& fine : fini) {
        for (std::size_t davanti = 0; davanti < 40; ++davanti) {
            for (const bool coda : {false, true}) {
                const std::string testo = std::string(davanti, 'x') + fine + "12.5" + fine + (coda ? "tail" : "");
                EXPECT_EQ(ContaRighe(testo), DividiRighe(testo).size()) << davanti << " " << coda;
            }
        }
    }
    EXPECT_EQ(ContaRighe(""), 0u);
    EXPECT_EQ(ContaRighe("x"), 1u);
    EXPECT_EQ(ContaRighe("\r"), 1u);

    // Tens of megabytes of short lines with every kind of line end, counted
    // in stretches: a CR LF pair or a lone CR may fall at a stretch's edge.
    std::string grande;
    grande.reserve(std::size_t{40} << 20);
    unsigned x = 12345;
    while (grande.size() < (std::size_t{40} << 20)) {
        x = x * 1103515245u + 12345u;
        grande.append((x >> 16) % 13, '7');
        const unsigned tipo = (x >> 8) % 3;
        grande += tipo == 0 ? "\r\n" : tipo == 1 ? "\n" : "\r";
    }
    std::size_t soloLf = 0, soloCr = 0;
    for (std::size_t i = 0; i < grande.size(); ++i) {
        if (grande[i] == '\n') ++soloLf;
        else if (grande[i] == '\r' && (i + 1 == grande.size() || grande[i + 1] != '\n')) ++soloCr;
    }
    EXPECT_EQ(ContaRighe(grande), soloLf + soloCr);
}

// A number is read the same whatever ends it (comma, blank, tab, any line
// end, the end of the file), and a malformed one is refused with the same
// message and line however far it looks like a plain decimal.
TEST(LettoreItem, NumbersAndTheirRefusals) {
    struct Caso {
        const char* testo;  // one item on line 2, then "9"
        char tipo;          // 'L' Long, 'I' Integer, 'S' Single
        double valore;
        const char* errore;  // the refusal's message, or nullptr
    } casi[] = {
        {"12.5,9", 'S', 12.5, nullptr},
        {"-12.5 9", 'S', -12.5, nullptr},
        {"0.125\t9", 'S', 0.125, nullptr},
        {"-.5\r9", 'S', -0.5, nullptr},
        {" 20 \n9", 'L', 20, nullptr},
        {"-1 \r\n9", 'I', -1, nullptr},
        {"2.5\r\n9", 'L', 2, nullptr},
        {"+4\r\n9", 'L', 4, nullptr},
        {"1.\r\n9", 'S', 1, nullptr},
        {"1e3\r\n9", 'S', 1000, nullptr},
        {"\"7\"\r\n9", 'L', 7, nullptr},
        {"12345678901234567\r\n9", 'S', 12345678901234567.0, nullptr},
        {"12.5x\r\n9", 'S', 0, "\"12.5x\" non è un valore numerico (reale)"},
        {"12.5.3\r\n9", 'S', 0, "\"12.5.3\" non è un valore numerico (reale)"},
        {"1-2\r\n9", 'L', 0, "\"1-2\" non è un valore numerico (intero)"},
        {"-\r\n9", 'L', 0, "\"-\" non è un valore numerico (intero)"},
        {".\r\n9", 'S', 0, "\".\" non è un valore numerico (reale)"},
        {"perch\xE8\r\n9", 'I', 0, "\"perch\xC3\xA8\" non è un valore numerico (intero)"},
        {"40000\r\n9", 'I', 0, "valore \"40000\" fuori dai limiti"},
        {"-2147483649\r\n9", 'L', 0, "valore \"-2147483649\" fuori dai limiti"},
        {"1e39\r\n9", 'S', 0, "valore \"1e39\" fuori dai limiti"},
    };
    for (const Caso& c : casi) {
        LettoreItem r(std::string("1\r\n") + c.testo, "numeri.vtr");
        ASSERT_EQ(r.LeggiLong(), 1);
        try {
            const double v = c.tipo == 'L'   ? r.LeggiLong()
                             : c.tipo == 'I' ? r.LeggiInteger()
                                             : static_cast<double>(r.LeggiSingle());
            EXPECT_EQ(c.errore, nullptr) << c.testo;
            EXPECT_EQ(v, static_cast<double>(static_cast<float>(c.valore))) << c.testo;
            EXPECT_EQ(r.LeggiLong(), 9) << c.testo;
            EXPECT_TRUE(r.FineFile()) << c.testo;
        } catch (const ErroreLettura& e) {
            ASSERT_NE(c.errore, nullptr) << c.testo << ": " << e.what();
            EXPECT_EQ(e.descrizione(), c.errore);
            EXPECT_EQ(e.file(), "numeri.vtr");
            EXPECT_EQ(e.riga(), 2) << c.testo;
        }
    }
}

// A file is read where it lies, as its contents are: the same items, lines
// and messages, and texts beyond ASCII become UTF-8.
TEST(LettoreItem, FileReadInPlaceAsItsContents) {
    test::CartellaTemporanea t;
    const std::string contenuto = "VERSIONE 20\r\n Perch\xE8 \r\n 3 \r\n-1.250000\r\n\"a, b\",x\r\n12z\r\n";
    const std::string percorso = t.scrivi("dati.vtr", contenuto).string();
    LettoreItem f = LettoreItem::DaFile(percorso);
    EXPECT_EQ(f.RigheRimaste(), 6u);
    EXPECT_EQ(f.LeggiRiga(), "VERSIONE 20");
    EXPECT_EQ(f.LeggiTesto(), "Perch\xC3\xA8");
    EXPECT_EQ(f.LeggiLong(), 3);
    EXPECT_EQ(f.LeggiSingle(), -1.25f);
    EXPECT_EQ(f.LeggiLibero().testo, "a, b");
    EXPECT_EQ(f.LeggiLibero().testo, "x");
    try {
        (void)f.LeggiSingle();
        ADD_FAILURE() << "12z read as a number";
    } catch (const ErroreLettura& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Errore di lettura del file " + percorso + ", riga 6: \"12z\" non è un valore numerico (reale)");
    }
    EXPECT_TRUE(f.FineFile());

    const std::string vuoto = t.scrivi("vuoto.vtr", "").string();
    LettoreItem v = LettoreItem::DaFile(vuoto);
    EXPECT_TRUE(v.FineFile());
    EXPECT_EQ(v.RigheRimaste(), 0u);
    EXPECT_THROW(v.LeggiRiga(), ErroreLettura);

    EXPECT_FALSE(BloccoFile::Apri((t.percorso() / "manca.vtr").string()));
    EXPECT_FALSE(BloccoFile::Apri(t.str()));  // a folder
    EXPECT_THROW(LettoreItem::DaFile((t.percorso() / "manca.vtr").string()), ErroreLettura);
}
