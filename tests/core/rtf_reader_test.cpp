// The RTF reader on the documents the program's writers build, on the
// escapes and destinations of the format, and on damaged input.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/rtf.h"
#include "core/rtf_reader.h"

using namespace vantora;

namespace {

// One run: the text of a single Testo call with the character format that came with it.
struct Corsa {
    std::string testo;
    FormatoCarattereRTF formato;
};

// The paragraph format and the format of its mark arrive only when the paragraph ends, so until
// then both hold their defaults.
struct Paragrafo {
    std::vector<Corsa> corse;
    FormatoParagrafoRTF formato;
    FormatoCarattereRTF marca;
    std::string Testo() const {
        std::string s;
        for (const Corsa& c : corse) s += c.testo;
        return s;
    }
};

// Records what the reader hands over, one paragraph at a time.
class Registro : public DestinazioneRTF {
public:
    // Starts with one open paragraph, so back() is valid from the first call. Each FineParagrafo
    // opens another, which leaves the list one longer than the number of paragraph ends: "a\par
    // b\par" gives three entries, the last one empty.
    std::vector<Paragrafo> paragrafi{1};
    bool finito = false;

    // The text is copied into a string because the view need not outlive the call. A line feed is
    // refused here, since a paragraph end has its own callback and must not arrive as text.
    void Testo(std::string_view utf8, const FormatoCarattereRTF& f) override {
        EXPECT_FALSE(finito);
        EXPECT_FALSE(utf8.empty());
        EXPECT_EQ(utf8.find('\n'), std::string_view::npos);
        paragrafi.back().corse.push_back(Corsa{std::string(utf8), f});
    }
    // Closes the open paragraph and opens the next one, which the following Testo calls fill.
    void FineParagrafo(const FormatoParagrafoRTF& f, const FormatoCarattereRTF& marca) override {
        EXPECT_FALSE(finito);
        paragrafi.back().formato = f;
        paragrafi.back().marca = marca;
        paragrafi.emplace_back();
    }
    // Formats the last paragraph without opening another. Setting finito makes any later callback
    // fail its first expectation, so the end must come once and last.
    void FineDocumento(const FormatoParagrafoRTF& f, const FormatoCarattereRTF& marca) override {
        EXPECT_FALSE(finito);
        paragrafi.back().formato = f;
        paragrafi.back().marca = marca;
        finito = true;
    }

    // Paragraph texts joined by "|".
    std::string Testo() const {
        std::string s;
        // The bar stands between entries, so an empty last paragraph shows as a trailing bar: "a"
        // and "" give "a|".
        for (std::size_t i = 0; i < paragrafi.size(); ++i) s += (i > 0 ? "|" : "") + paragrafi[i].Testo();
        return s;
    }
    // Every run in one list.
    std::vector<Corsa> Corse() const {
        std::vector<Corsa> v;
        // Paragraph borders are lost here, so an index into the result counts runs through the
        // whole document.
        for (const Paragrafo& p : paragrafi) v.insert(v.end(), p.corse.begin(), p.corse.end());
        return v;
    }
};

// Reads the input into a fresh Registro and expects the end callback for damaged input too. The
// outcome is handed back only when the caller passes a place for it.
Registro Leggi(std::string_view rtf, EsitoLetturaRTF* esito = nullptr) {
    Registro r;
    const EsitoLetturaRTF e = LeggiRTF(rtf, r);
    EXPECT_TRUE(r.finito);
    if (esito != nullptr) *esito = e;
    return r;
}

// The closing part holds a "\par", so a body wrapped here gets one more paragraph end than it
// writes itself.
std::string Documento(const std::string& corpo) { return IntestazioneRTF() + corpo + ChiusuraRTF(); }

// The false marks a colour given explicitly. The writers' colour table opens with black instead of
// an empty entry, so their \cf0 reads as this black and not as the automatic colour.
const ColoreRTF kNero{0, 0, 0, false};
const ColoreRTF kRosso{255, 0, 0, false};
const ColoreRTF kBlu{0, 0, 255, false};

}  // namespace

TEST(LettoreRTF, RunsOfTheWriters) {
    // The writers take underline before bold, while a row lists bold before underline: the blue
    // run's arguments 0, 1 expect true, false. Sizes are in half points, so 20 is 10 pt.
    const struct {
        std::string corpo;
        std::string testo;
        ColoreRTF colore;
        int dimensione;
        bool grassetto, sottolineato;
    } casi[] = {
        {TestoRTF("Nero", 20, 0, 0), "Nero", kNero, 20, false, false},
        {TestoRTF("Titolo", 24, 1, 1), "Titolo", kNero, 24, true, true},
        {TestoRTFBlu("Blu", 18, 0, 1), "Blu", kBlu, 18, true, false},
        {TestoRTFRosso("Errore", 20, 0, 1), "Errore", kRosso, 20, true, false},
        {TestoRTF("citt\xC3\xA0 \xE2\x82\xAC", 16, 0, 0), "citt\xC3\xA0 \xE2\x82\xAC", kNero, 16, false, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.corpo);
        const Registro r = Leggi(Documento(c.corpo));
        ASSERT_EQ(r.paragrafi.size(), 2u);  // the closing "\par" ends the first
        ASSERT_FALSE(r.paragrafi[0].corse.empty());
        const Corsa& k = r.paragrafi[0].corse[0];
        EXPECT_EQ(k.testo, c.testo);
        EXPECT_EQ(k.formato.font, "Arial");
        EXPECT_FALSE(k.formato.simbolo);
        EXPECT_EQ(k.formato.colore, c.colore);
        EXPECT_EQ(k.formato.dimensione, c.dimensione);
        EXPECT_EQ(k.formato.grassetto, c.grassetto);
        EXPECT_EQ(k.formato.sottolineato, c.sottolineato);
        EXPECT_EQ(r.paragrafi[0].corse.size(), 1u);  // the red run's empty black run adds nothing
        EXPECT_TRUE(r.paragrafi[1].corse.empty());
    }
}

TEST(LettoreRTF, SymbolSuperscriptSubscriptAndEscapes) {
    // Expected as eight runs: "c", "punta", the tab, phi, " = 30°", "2", sigma and "x". A change
    // of format starts a run, the empty runs written after the two symbols add none, and the
    // escaped degree sign stays inside its run.
    const std::string corpo = TestoRTF("c", 20, 0, 0) + Pedice("punta") + "\\tab " + SimboloGrande("f") +
                              TestoRTF(" = 30\xC2\xB0", 20, 0, 0) + Apice(2) + SimboloPiccolo("s") + TestoRTF("x", 18, 0, 0);
    const Registro r = Leggi(Documento(corpo));
    ASSERT_EQ(r.paragrafi.size(), 2u);
    // The literal is split after the degree sign because a hexadecimal escape takes every hex
    // digit that follows, and would swallow the "2".
    EXPECT_EQ(r.paragrafi[0].Testo(), "cpunta\t\xCF\x86 = 30\xC2\xB0" "2\xCF\x83x");
    const std::vector<Corsa> k = r.Corse();
    ASSERT_EQ(k.size(), 8u);
    EXPECT_EQ(k[1].testo, "punta");
    EXPECT_EQ(k[1].formato.posizione, -1);
    EXPECT_EQ(k[2].testo, "\t");
    // \nosupersub ends the subscript and nothing else, so the tab returns to the exact format of
    // "c".
    EXPECT_EQ(k[2].formato, k[0].formato);
    // The letters are Unicode in the text's own font, never Symbol bytes.
    EXPECT_EQ(k[3].testo, "\xCF\x86");  // phi
    EXPECT_FALSE(k[3].formato.simbolo);
    EXPECT_EQ(k[3].formato.font, "Arial");
    EXPECT_EQ(k[3].formato.dimensione, 28);
    EXPECT_EQ(k[4].formato.font, "Arial");
    EXPECT_EQ(k[4].formato.dimensione, 20);
    EXPECT_EQ(k[5].testo, "2");
    EXPECT_EQ(k[5].formato.posizione, 1);
    EXPECT_EQ(k[6].testo, "\xCF\x83");  // sigma
    EXPECT_EQ(k[6].formato.dimensione, 22);
    EXPECT_FALSE(k[6].formato.simbolo);
    EXPECT_EQ(k[6].formato.font, "Arial");
    EXPECT_EQ(k[7].formato.dimensione, 18);
}

TEST(LettoreRTF, CharacterEscapes) {
    const struct {
        const char* rtf;
        const char* testo;
    } casi[] = {
        {R"({\rtf1 citt\'e0})", "citt\xC3\xA0"},
        {R"({\rtf1 \'80\'93\'9f})", "\xE2\x82\xAC\xE2\x80\x9C\xC5\xB8"},
        {R"({\rtf1 a\'81b\'9dc})", "a?b?c"},  // bytes Windows-1252 leaves undefined
        {R"({\rtf1 a\'zzb})", "a?zzb"},        // no hexadecimal digits
        {R"({\rtf1 a\'4gb})", "a?gb"},         // one digit only
        {R"({\rtf1 a\'4})", "a?"},             // cut inside the escape
        {R"({\rtf1 \u945?\u946?})", "\xCE\xB1\xCE\xB2"},
        {R"({\rtf1 \uc2\u945xyz})", "\xCE\xB1z"},            // two fallback characters
        {R"({\rtf1 \uc0\u945 x})", "\xCE\xB1x"},             // no fallback
        {R"({\rtf1 \u945\'3f!})", "\xCE\xB1!"},              // the fallback as an escape
        {R"({\rtf1 \u-3913?})", "\xEF\x82\xB7"},             // negative: + 65536
        {R"({\rtf1 \u-10179?\u-8704?})", "\xF0\x9F\x98\x80"},  // a surrogate pair
        {R"({\rtf1 \u70000?x})", "?x"},                      // out of range
        {R"({\rtf1 \u-40000?x})", "?x"},
        {R"({\rtf1 \u56320?x})", "?x"},                      // a low surrogate alone
        {R"({\rtf1 \u55357?x})", "?x"},                      // a high surrogate alone
        {R"({\rtf1 \u0?x})", "?x"},
        {"{\\rtf1 a\xE8" "b\x9C}", "a\xC3\xA8" "b\xC5\x93"},  // stray bytes read as Windows-1252
        {R"({\rtf1 \\ \{ \} a\~b\_c\-d})", "\\ { } a\xC2\xA0" "b\xE2\x80\x91" "cd"},
        {R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
         "\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA2\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D"},
        {R"({\rtf1 a\line b})", "a\xE2\x80\xA8" "b"},
        {R"({\rtf1 \foo12 \bar-3 x\zz})", "x"},  // unknown words
        {"{\\rtf1 a\r\nb\nc}", "abc"},            // line ends in the source are nothing
        {R"({\rtf1 {\f1 abgdqwDSW}})", "abgdqwDSW"},  // no font table: no Symbol font
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(Leggi(c.rtf).Testo(), c.testo);
    }
}

TEST(LettoreRTF, SymbolFontBytes) {
    // The outer group is left open for each row's text, and the "}" added in the loop closes it.
    // Font 1 is declared with charset 2, font 2 has only its name, in capitals, so both ways of
    // recognising the Symbol font are covered. In the last row \plain goes back to the default
    // font 0, and the second "a" stays Latin.
    const std::string tabella = R"({\rtf1\deff0{\fonttbl{\f0 Arial;}{\f1\froman\fcharset2 Symbol;}{\f2 SYMBOL;}})";
    const struct {
        const char* corpo;
        const char* testo;
    } casi[] = {
        {R"({\f1 abgdefp})", "\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5\xCF\x86\xCF\x80"},
        {R"({\f1 DFSW})", "\xCE\x94\xCE\xA6\xCE\xA3\xCE\xA9"},
        {R"({\f1 \'b0\'a3\'b3\'b1\'b4})", "\xC2\xB0\xE2\x89\xA4\xE2\x89\xA5\xC2\xB1\xC3\x97"},
        {R"({\f1 1+2=3})", "1+2=3"},
        {R"({\f1 \'80\'f0})", "??"},  // empty places of the font
        {R"({\f2 m}m)", "\xCE\xBCm"},  // a font named Symbol; the group ends it
        {R"(\f1 a\plain a)", "\xCE\xB1" "a"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.corpo);
        EXPECT_EQ(Leggi(tabella + c.corpo + "}").Testo(), c.testo);
    }
    // The lookup is also called directly: a mapped letter, then a byte below the printable range,
    // which gives "?".
    EXPECT_EQ(CarattereSymbol('l'), "\xCE\xBB");
    EXPECT_EQ(CarattereSymbol(0x10), "?");
}

// What the program writes for a Symbol-font key reads back as the letter
// that the key's byte in a Symbol run stood for, so documents written before
// and after the change show the same text.
TEST(LettoreRTF, WrittenSymbolsReadAsTheSymbolFontBytes) {
    const std::string tabella = R"({\rtf1\deff0{\fonttbl{\f0 Arial;}{\f1\froman\fcharset2 Symbol;}})";
    // The counter is an int because an unsigned char could never exceed 0xFF and the loop would
    // not end.
    for (int b = 0x20; b <= 0xFF; ++b) {
        const std::string chiave(1, static_cast<char>(b));
        SCOPED_TRACE(b);
        // Closed with a bare "}" instead of ChiusuraRTF, whose "\par" would add a bar to the text
        // and break the comparison.
        const std::string scritto = Leggi(IntestazioneRTF() + SimboloGrande(chiave) + "}").Testo();
        char bytes[8];
        // Writing the byte as an escape keeps a brace or backslash from acting as RTF syntax. The
        // escape is four characters and a terminator, so it fits the buffer.
        std::snprintf(bytes, sizeof bytes, "\\'%02x", b);
        EXPECT_EQ(scritto, Leggi(tabella + "{\\f1 " + bytes + "}}").Testo());
        EXPECT_EQ(scritto, CarattereSymbol(static_cast<unsigned char>(b)));
        // No font switch may appear in what is written: the letter has to stay in the font of the
        // text around it.
        EXPECT_EQ(SimboloRTF(chiave).find("\\f"), std::string::npos);
    }
}

TEST(LettoreRTF, TabStopsHoldUntilPard) {
    const std::string corpo = "\\pard" + TabSinistro(1) + TabDestro(5.5f) + TabCentrato(10) + TestoRTF("a\\tab b", 20, 0, 0) +
                              "\\par " + TestoRTF("c", 20, 0, 0) + "\\par\\pard" + TabDestro(2) + TestoRTF("d", 20, 0, 0) +
                              "\\par\\pard\\qc e";
    const Registro r = Leggi(Documento(corpo));
    // Four paragraphs with text, and the empty one that the closing "\par" opens.
    ASSERT_EQ(r.paragrafi.size(), 5u);
    // The writers count 568 twips to the centimetre: 1 cm is 568, 5.5 cm is 3124 and 10 cm is
    // 5680. The stops are expected in the order they were written.
    const std::vector<TabulazioneRTF> tre = {{TipoTabulazioneRTF::Sinistra, 568},
                                            {TipoTabulazioneRTF::Destra, 3124},
                                            {TipoTabulazioneRTF::Centro, 5680}};
    EXPECT_EQ(r.paragrafi[0].Testo(), "a\tb");
    EXPECT_EQ(r.paragrafi[0].formato.tabulazioni, tre);
    EXPECT_EQ(r.paragrafi[1].formato.tabulazioni, tre);  // \par keeps them
    EXPECT_EQ(r.paragrafi[2].formato.tabulazioni, (std::vector<TabulazioneRTF>{{TipoTabulazioneRTF::Destra, 1136}}));
    // The \pard before "e" drops the stop at 1136, and the \qc after it sets only the alignment.
    EXPECT_TRUE(r.paragrafi[3].formato.tabulazioni.empty());
    EXPECT_EQ(r.paragrafi[3].formato.allineamento, AllineamentoRTF::Centro);
    EXPECT_EQ(r.paragrafi[3].Testo(), "e");
}

TEST(LettoreRTF, ParagraphFormat) {
    // Paragraph settings stay in force across \par until a \pard: "b" changes its alignment alone
    // and keeps the left indent of 300.
    const Registro r = Leggi(R"({\rtf1\qj\li300\ri150\fi-200 a\par\qr b\par\pard c\par\qc d})");
    ASSERT_EQ(r.paragrafi.size(), 4u);
    EXPECT_EQ(r.paragrafi[0].formato.allineamento, AllineamentoRTF::Giustificato);
    EXPECT_EQ(r.paragrafi[0].formato.rientroSinistro, 300);
    EXPECT_EQ(r.paragrafi[0].formato.rientroDestro, 150);
    EXPECT_EQ(r.paragrafi[0].formato.rientroPrimaRiga, -200);
    EXPECT_EQ(r.paragrafi[1].formato.allineamento, AllineamentoRTF::Destra);
    EXPECT_EQ(r.paragrafi[1].formato.rientroSinistro, 300);
    // \pard puts every setting back, so "c" has to equal a default-constructed format, indents
    // included.
    EXPECT_EQ(r.paragrafi[2].formato, FormatoParagrafoRTF{});
    EXPECT_EQ(r.paragrafi[3].formato.allineamento, AllineamentoRTF::Centro);  // the last paragraph, without \par
}

TEST(LettoreRTF, GroupsScopeTheCharacterFormat) {
    // The colour table opens with an empty entry, so index 0 is the automatic colour and \cf1 is
    // 10, 20, 30. Each letter from "a" to "g" is a run of its own, as the format changes between
    // neighbours.
    const Registro r = Leggi(R"({\rtf1{\colortbl;\red10\green20\blue30;}a{\b\i\ul\cf1\fs30 b{\b0\ulnone c}d}e\cf7 f\cf1 g})");
    const std::vector<Corsa> k = r.Corse();
    ASSERT_EQ(k.size(), 7u);
    EXPECT_EQ(k[0].testo, "a");
    EXPECT_EQ(k[0].formato, FormatoCarattereRTF{});
    EXPECT_TRUE(k[1].formato.grassetto && k[1].formato.corsivo && k[1].formato.sottolineato);
    EXPECT_EQ(k[1].formato.colore, (ColoreRTF{10, 20, 30, false}));
    EXPECT_EQ(k[1].formato.dimensione, 30);
    // The inner group switches off bold and underline only; italic is inherited from the group
    // around it.
    EXPECT_FALSE(k[2].formato.grassetto || k[2].formato.sottolineato);
    EXPECT_TRUE(k[2].formato.corsivo);
    // The closing brace brings back the whole format saved at the opening one, so "d" matches "b",
    // and "e" below matches the text before the group.
    EXPECT_EQ(k[3].formato, k[1].formato);
    EXPECT_EQ(k[4].formato, FormatoCarattereRTF{});
    EXPECT_TRUE(k[5].formato.colore.automatico);  // \cf7: no such colour
    EXPECT_EQ(k[6].formato.colore, (ColoreRTF{10, 20, 30, false}));
}

TEST(LettoreRTF, SkippedDestinations) {
    // A skipped group ends at its own matching brace, so the nested {x} does not let "y" through.
    // After \bin4 and its delimiting space, four raw bytes are passed over: the braces {}}} among
    // them open and close nothing, and reading resumes at "b".
    const struct {
        const char* rtf;
        const char* testo;
    } casi[] = {
        {R"({\rtf1{\*\generator Writer 1.0;}a})", "a"},
        {R"({\rtf1{\*\unknown{x}y}a})", "a"},
        {R"({\rtf1{\stylesheet{\s0 Normal;}}a})", "a"},
        {R"({\rtf1{\info{\title T}{\author A}}a})", "a"},
        {R"({\rtf1{\fonttbl{\f0\fnil{\*\panose 0203}Times New Roman;}}\f0 a})", "a"},
        {R"({\rtf1 a{\pict\pngblip 89504e47}b})", "ab"},
        {R"({\rtf1 a\bin4 {}}}b})", "ab"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(Leggi(c.rtf).Testo(), c.testo);
    }
    // The group nested in the font entry must not leak into the font's name. Using at(0) makes a
    // missing run a reported exception instead of a read past the end.
    EXPECT_EQ(Leggi(R"({\rtf1{\fonttbl{\f0\fnil{\*\panose 0203}Times New Roman;}}\f0 a})").Corse().at(0).formato.font,
              "Times New Roman");
}

TEST(LettoreRTF, UnbalancedGroupsShowWhatWasRead) {
    // The flag reports only whether the braces match; the text is delivered in either case. Line
    // ends after the last brace, as in the first row, do not count as a mismatch.
    const struct {
        const char* rtf;
        const char* testo;
        bool equilibrato;
    } casi[] = {
        {"{\\rtf1 a\\par b}\r\n", "a|b", true},
        {"{\\rtf1 a\\par b", "a|b", false},              // the outer group never closed
        {"{\\rtf1 a{\\b b\\par c", "ab|c", false},        // nor an inner one
        {"{\\rtf1 a}b\\par c}", "ab|c", false},           // closed too early: read on
        {"{\\rtf1 a}}}", "a", false},
        {"{\\rtf1 {a}}\\par x", "a|x", false},            // text after the end: read on
        {"{\\rtf1 \\b a}}\\b0 b}", "ab", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.rtf);
        EsitoLetturaRTF e;
        EXPECT_EQ(Leggi(c.rtf, &e).Testo(), c.testo);
        EXPECT_EQ(e.equilibrato, c.equilibrato);
        // Unmatched braces do not change the verdict that the input is RTF.
        EXPECT_TRUE(e.rtf);
    }
    // Nesting far deeper than any writer goes: read through, the groups
    // still matched.
    const std::string aperte(100000, '{');
    // At this depth a reader that called itself once for each group could run out of stack.
    const std::string chiuse(100000, '}');
    EsitoLetturaRTF e;
    EXPECT_EQ(Leggi("{\\rtf1 a" + aperte + "\\b b" + chiuse + "c}", &e).Testo(), "abc");
    EXPECT_TRUE(e.equilibrato);
    // The bold set in the innermost group must be undone by the closing braces, so "c" is back to
    // the format from before the first one.
    const Registro r = Leggi("{\\rtf1 " + aperte + "\\b b" + chiuse + "c}");
    EXPECT_TRUE(r.Corse().at(0).formato.grassetto);
    EXPECT_FALSE(r.Corse().at(1).formato.grassetto);
    // The same depth without any closing brace: the text is still delivered and only the flag
    // changes.
    EXPECT_EQ(Leggi("{\\rtf1 " + aperte + "x", &e).Testo(), "x");
    EXPECT_FALSE(e.equilibrato);
}

TEST(LettoreRTF, EveryCutOfADocumentReadsAPrefix) {
    const std::string corpo = "\\pard" + TabSinistro(1) + TabDestro(4) + TestoRTF("Elemento n. 21", 20, 1, 1) + "\\par " +
                              TestoRTFRosso("Verifica NON soddisfatta: q = ", 18, 0, 1) + SimboloGrande("s") +
                              TestoRTF("\\tab 3,5 daN/cm", 18, 0, 0) + Apice(2) + TestoRTF(" citt\xC3\xA0", 18, 0, 0) +
                              "\\par {\\*\\x y}\\u945?";
    const std::string documento = Documento(corpo);
    const std::string intero = Leggi(documento).Testo();
    // The bound is inclusive, so the last pass reads the uncut document.
    for (std::size_t n = 0; n <= documento.size(); ++n) {
        SCOPED_TRACE(n);
        Registro r;
        LeggiRTF(std::string_view(documento).substr(0, n), r);
        ASSERT_TRUE(r.finito);
        const std::string t = r.Testo();
        // The last character may differ: a cut inside "\'e0" shows "?", one
        // inside "\u945?" another character.
        std::size_t fine = t.size();
        while (fine > 0 && (static_cast<unsigned char>(t[fine - 1]) & 0xC0) == 0x80) --fine;
        // The loop above stepped over the UTF-8 continuation bytes, and this step drops the lead
        // byte, or a lone ASCII byte. With a text ending in C3 A0, fine goes from size to size -
        // 1, then to size - 2, so one whole character is left out of the comparison.
        if (fine > 0) --fine;
        // Five bytes are needed for "{\rtf". A shorter cut is read as plain text and shows its own
        // markup, which is no prefix of the document's text.
        if (n >= 5) {
            EXPECT_EQ(intero.compare(0, fine, t, 0, fine), 0) << t;
        }
    }
}

TEST(LettoreRTF, PlainTextIsReadAsLines) {
    EsitoLetturaRTF e;
    // "\r\n" counts as one line end, and the byte E8, not valid UTF-8 here, is read as
    // Windows-1252 "è".
    const Registro r = Leggi("riga 1\r\nriga \xE8 2\nriga 3", &e);
    EXPECT_FALSE(e.rtf);
    EXPECT_EQ(r.Testo(), "riga 1|riga \xC3\xA8 2|riga 3");
    EXPECT_EQ(Leggi("").Testo(), "");
    // One letter short of the RTF signature, so the input comes back literally.
    EXPECT_EQ(Leggi("{\\rt").Testo(), "{\\rt");
}

TEST(LettoreRTF, WholeLogOfTheWriters) {
    // The frame of every calculation log: a bold heading, runs and empty
    // paragraphs, the closing "\par }".
    const std::string log = Documento(TestoRTF("Attenzione, ci sono elementi non verificati!", 20, 0, 1) +
                                      TestoRTF("", 20, 0, 0) + "\\par " + TestoRTF("Elemento n. 21  -  Palo singolo", 18, 0, 1) +
                                      TestoRTF("", 18, 0, 0) + "\\par Cmb n. 01 - Verifica NON calcolabile\\par " +
                                      TestoRTFRosso("Errore", 20, 0, 1) + "\\par ");
    EsitoLetturaRTF e;
    const Registro r = Leggi(log, &e);
    EXPECT_TRUE(e.rtf && e.equilibrato);
    // Four "\par" in the body and one in the closing make 5. Registro holds a sixth, empty entry
    // after the last of them, hence the two bars after "Errore".
    EXPECT_EQ(e.paragrafi, 5u);
    EXPECT_EQ(r.Testo(),
              "Attenzione, ci sono elementi non verificati!|Elemento n. 21  -  Palo singolo|"
              "Cmb n. 01 - Verifica NON calcolabile|Errore||");
    EXPECT_TRUE(r.paragrafi[0].corse[0].formato.grassetto);
    // This paragraph has no formatting of its own. The empty run before its "\par" turned bold off
    // and set size 18, so a run without text must still change the current format.
    EXPECT_FALSE(r.paragrafi[2].corse[0].formato.grassetto);
    EXPECT_EQ(r.paragrafi[2].corse[0].formato.dimensione, 18);
    EXPECT_EQ(r.paragrafi[3].corse[0].formato.colore, kRosso);
    // With no text in this paragraph, its mark is the only place where the format in force can be
    // seen.
    EXPECT_EQ(r.paragrafi[4].marca.colore, kNero);  // the empty black run after the red one
    EXPECT_EQ(r.paragrafi[4].marca.dimensione, 20);
}
