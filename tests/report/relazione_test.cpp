/*
 * Exercises the report from the choice of template and output names, through the confirmed
 * options, to the assembled RTF text and the command that writes it to disk. The code under test
 * takes its job, settings and language from the globals Mod, Ris, Imp, RelFiltroN and RelSogliaN,
 * so each test first creates a LavoroRelazione, which fills them with a known job, and then
 * changes just the fields it is about. Those changes must come before ComponiRelazione is called,
 * because the text is built from the globals as they stand at that moment. Warnings are read from
 * a RegistroMessaggi, and their count is checked as well as their text. The expected values in the
 * RTF come from the numbers in the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/folders.h"
#include "core/rtf.h"
#include "core/settings.h"
#include "core/units.h"
#include "report/comando_relazione.h"
#include "report/relazione.h"
#include "report/sezioni.h"
#include "shallow/bearing/governing.h"
#include "tests/report/report_fixture.h"
#include "tests/support/impronta_lavoro.h"
#include "tests/support/rtf_checker.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

// An empty `x` counts as contained, since find returns 0 for it.
bool Contiene(const std::string& s, const std::string& x) { return s.find(x) != std::string::npos; }

// Binary mode keeps line ends as they are on disk, which the byte-for-byte comparison with the
// expected report needs. A file that cannot be opened gives an empty string, so a missing file
// shows up as a failed comparison and not as an exception.
std::string Leggi(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Positions of the texts in `testo`, in order; npos for a missing one.
std::vector<std::size_t> Posizioni(const std::string& testo, const std::vector<std::string>& parti) {
    std::vector<std::size_t> p;
    // Each search starts again from the beginning, so the result is the first occurrence of each
    // text, independent of where the others were found. Comparing neighbouring positions therefore
    // really tests the order.
    for (const auto& x : parti) p.push_back(testo.find(x));
    return p;
}

// The name is put together from three choices: the report type picks SUP or PRO, a zero
// RelIntroTeorie adds "_sintetica", and the last suffix depends on language and code. Normativa 5
// and 6 add "_18" in Italian only; in English "_ENG" takes its place whatever the code. So {0, 0,
// 0, 5} gives PRE_GEO_SUP_sintetica_18.rtf, while {0, 1, 0, 6} gives
// PRE_GEO_SUP_sintetica_ENG.rtf.
TEST(NomeModello, DodiciRighe) {
    test::LavoroRelazione lavoro;
    struct Caso {
        Integer tipo, inglese, intro, normativa;
        const char* nome;
    };
    const Caso casi[] = {
        {0, 0, 1, 4, "\\Data\\PRE_GEO_SUP.rtf"},
        {0, 0, 1, 0, "\\Data\\PRE_GEO_SUP.rtf"},
        {0, 0, 1, 2, "\\Data\\PRE_GEO_SUP.rtf"},
        {0, 0, 1, 5, "\\Data\\PRE_GEO_SUP_18.rtf"},
        {0, 0, 1, 6, "\\Data\\PRE_GEO_SUP_18.rtf"},
        {0, 0, 0, 4, "\\Data\\PRE_GEO_SUP_sintetica.rtf"},
        {0, 0, 0, 5, "\\Data\\PRE_GEO_SUP_sintetica_18.rtf"},
        {0, 1, 1, 6, "\\Data\\PRE_GEO_SUP_ENG.rtf"},
        {0, 1, 1, 0, "\\Data\\PRE_GEO_SUP_ENG.rtf"},
        {0, 1, 0, 6, "\\Data\\PRE_GEO_SUP_sintetica_ENG.rtf"},
        {1, 0, 1, 4, "\\Data\\PRE_GEO_PRO.rtf"},
        {1, 0, 1, 5, "\\Data\\PRE_GEO_PRO_18.rtf"},
        {1, 0, 0, 4, "\\Data\\PRE_GEO_PRO_sintetica.rtf"},
        {1, 0, 0, 6, "\\Data\\PRE_GEO_PRO_sintetica_18.rtf"},
        {1, 1, 1, 5, "\\Data\\PRE_GEO_PRO_ENG.rtf"},
        {1, 1, 0, 5, "\\Data\\PRE_GEO_PRO_sintetica_ENG.rtf"},
    };
    // The three globals are set again for each row, because they keep the values of the row
    // before.
    for (const Caso& c : casi) {
        Mod.LinguaInglese = c.inglese;
        Imp.RelIntroTeorie = c.intro;
        Mod.Normativa = c.normativa;
        EXPECT_EQ(NomeModelloRelazione(c.tipo), c.nome) << c.tipo << c.inglese << c.intro << c.normativa;
    }
}

// Only a final ".vtr", dot included, is cut, in upper, lower or mixed case. A title of "vtr" has
// no dot and stays whole, while ".vtr" leaves an empty stem, so the name begins with the
// underscore.
TEST(NomeFileRelazione, EstensioneTagliataSenzaMaiuscole) {
    test::LavoroRelazione lavoro;
    const struct {
        const char* titolo;
        Integer tipo;
        const char* atteso;
    } casi[] = {
        {"Ponte.vtr", 0, "Ponte_Rel_Geo_Sup.rtf"},
        {"Ponte.VTR", 1, "Ponte_Rel_Geo_Pro.rtf"},
        {"Ponte.Vtr", 1, "Ponte_Rel_Geo_Pro.rtf"},
        {"Anonimo", 0, "Anonimo_Rel_Geo_Sup.rtf"},
        {"Anonimo", 1, "Anonimo_Rel_Geo_Pro.rtf"},
        {"vtr", 0, "vtr_Rel_Geo_Sup.rtf"},
        {".vtr", 0, "_Rel_Geo_Sup.rtf"},
    };
    for (const auto& c : casi) {
        Mod.TitoloLavoro = c.titolo;
        EXPECT_EQ(NomeFileRelazione(c.tipo), c.atteso) << c.titolo;
    }
}

// Three presses share one message list and one set of globals, and each step relies on what the
// press before it left behind: the language, the threshold and the number of messages.
TEST(PulsanteRelazione, AvvisiLinguaERifiuto) {
    test::LavoroRelazione lavoro;
    OpzioniRelazione o;
    o.FiltroN = 1;
    // The comma is read as a decimal sign although the fixture has set "." as the separator, hence
    // the 12.5 expected below.
    o.SogliaN = "12,5";
    o.SoloGravose = 0;
    o.SoloMacro = 0;
    o.Inglese = 1;

    // Deep report without pile results: refused, Italian warning (the
    // language at the press), the language switched all the same.
    RegistroMessaggi m;
    Mod.LinguaInglese = 0;
    // Starting from 0 makes the refusal visible: the press asks for type 1, and TipoRelazione must
    // still be 0 afterwards.
    TipoRelazione = 0;
    EXPECT_FALSE(PremiPulsanteRelazione(o, 1, m));
    // ASSERT and not EXPECT, because the lines below index the list and would read past its end if
    // the message were absent.
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].testo, "Eseguire il calcolo della portanza e dei cedimenti prima di procedere.");
    EXPECT_EQ(m.messaggi[0].titolo, "Attenzione!");
    EXPECT_EQ(Mod.LinguaInglese, 1);
    EXPECT_EQ(Mod.SiglaNonVerificato, "Unc.");
    EXPECT_EQ(Mod.SiglaGradi, "Degrees°");
    EXPECT_EQ(TipoRelazione, 0);
    EXPECT_EQ(RelFiltroN, 1);
    EXPECT_FLOAT_EQ(RelSogliaN, 12.5f);
    EXPECT_EQ(Imp.RelSoloGravose, 0);
    EXPECT_EQ(Imp.RelSoloMacro, 0);

    // The next press warns in the language of the previous one; a shallow
    // report without bearing results goes ahead.
    Mod.FlagPortanzaSup = 0;
    o.Inglese = 0;
    // Text that is not a number gives a threshold of 0. The 12.5 left by the first press shows
    // that the value is really overwritten and not just left alone.
    o.SogliaN = "abc";
    EXPECT_TRUE(PremiPulsanteRelazione(o, 0, m));
    ASSERT_EQ(m.messaggi.size(), 2u);
    EXPECT_EQ(m.messaggi[1].testo, "Perform the bearing calculation before proceeding.");
    EXPECT_EQ(m.messaggi[1].titolo, "Warning!");
    EXPECT_EQ(Mod.LinguaInglese, 0);
    EXPECT_EQ(Mod.SiglaNonVerificato, "N.V.");
    EXPECT_FLOAT_EQ(RelSogliaN, 0.0f);

    // With results: no warning; the deep report goes ahead with pile
    // settlements alone.
    Mod.FlagPortanzaSup = 1;
    // The fixture sets no pile flag, which is why the first press was refused; this one flag is
    // enough to let the same request through.
    Mod.FlagCedimentiPali = 1;
    EXPECT_TRUE(PremiPulsanteRelazione(o, 1, m));
    EXPECT_EQ(m.messaggi.size(), 2u);
    EXPECT_EQ(TipoRelazione, 1);
}

// The options confirmed as the window showed them keep the threshold, even
// one finer than the two decimals shown; a text typed over it takes the
// text's value.
TEST(PulsanteRelazione, SogliaConfermataSenzaModificaResta) {
    test::LavoroRelazione lavoro;
    Mod.FlagPortanzaSup = 1;
    // With two decimals 0.0001 is shown as 0.00, so reading the shown text back would lose it. The
    // fifth row types "0", which has the same value as the text shown but is different text, and
    // must still bring the threshold to 0. Comparing numbers alone could not tell these two cases
    // apart.
    const struct {
        Single soglia;
        const char* scritto;  // nullptr: the text shown, untouched
        Single attesa;
    } casi[] = {
        {0.0001f, nullptr, 0.0001f}, {12.345f, nullptr, 12.345f}, {100.0f, nullptr, 100.0f},
        {0.0f, nullptr, 0.0f},       {0.0001f, "0", 0.0f},        {12.345f, "12,5", 12.5f},
    };
    for (const auto& c : casi) {
        RelFiltroN = 1;
        RelSogliaN = c.soglia;
        // The options are taken after RelSogliaN is set, so that SogliaN holds the text that
        // belongs to this threshold.
        OpzioniRelazione o = OpzioniRelazioneCorrenti();
        if (c.scritto != nullptr) o.SogliaN = c.scritto;
        RegistroMessaggi m;
        EXPECT_TRUE(PremiPulsanteRelazione(o, 0, m));
        // Exact equality is intended: an untouched threshold must come back as the very same
        // value, not as one rounded through text.
        EXPECT_EQ(RelSogliaN, c.attesa) << c.soglia << " " << (c.scritto != nullptr ? c.scritto : "(shown)");
    }
}

// Three sources of options are told apart: the current ones, read from the globals with the
// threshold written to two decimals; the globals after a reset; and a default-constructed
// OpzioniRelazione, which does not depend on the globals.
TEST(PulsanteRelazione, OpzioniCorrentiEIniziali) {
    test::LavoroRelazione lavoro;
    RelSogliaN = 2.5f;
    Imp.RelSoloMacro = 0;
    const OpzioniRelazione o = OpzioniRelazioneCorrenti();
    EXPECT_EQ(o.SogliaN, "2.50");
    EXPECT_EQ(o.SoloMacro, 0);
    RipristinaOpzioniRelazione();
    EXPECT_EQ(Imp.RelSoloMacro, 1);
    EXPECT_FLOAT_EQ(RelSogliaN, 0.0f);
    const OpzioniRelazione iniziali;
    EXPECT_EQ(iniziali.IntroTeorie, 1);
    EXPECT_EQ(iniziali.FiltroN, 0);
}

// Which sections each option combination includes, and in which order.
TEST(Assemblaggio, SezioniPerOpzioni) {
    // Headings are cut short where a prefix is enough to recognise them. The last two texts differ
    // right after "massimo", so neither can be found inside the other, and they show which form of
    // the settlement section was printed.
    const std::string parametri = "PARAMETRI DI CALCOLO", strat = "ARCHIVIO STRATIGRAFIE",
                      geometria = "DATI GEOMETRICI DEGLI", carichi = "DATI DI CARICO DEGLI",
                      portanza = "VALORI DI CALCOLO DELLA PORTANZA", cedimenti = "VALORI DI CALCOLO DEI CEDIMENTI",
                      gravosi = "Cedimento massimo = ", tutti = "Cedimento massimo in cmb n.";
    struct Caso {
        Integer geom, gravose, flagCedimenti;
        std::vector<std::string> presenti, assenti;
    };
    // The load tables are expected only where geometry is on and the heaviest-only option is off,
    // as in the last two rows. The final row clears the settlement flag, and the whole settlement
    // section goes with it.
    const Caso casi[] = {
        {1, 1, 1, {parametri, strat, geometria, portanza, cedimenti, gravosi}, {carichi, tutti}},
        {0, 1, 1, {parametri, strat, portanza, cedimenti}, {geometria, carichi}},
        {1, 0, 1, {parametri, strat, geometria, carichi, portanza, cedimenti, tutti}, {gravosi}},
        {1, 0, 0, {parametri, strat, geometria, carichi, portanza}, {cedimenti}},
    };
    for (const Caso& c : casi) {
        // A new job for each row, so that no setting carries over from the row before.
        test::LavoroRelazione lavoro;
        Imp.RelDatiGeometrici = c.geom;
        Imp.RelSoloGravose = c.gravose;
        Mod.FlagCedimentiSup = c.flagCedimenti;
        const std::string doc = ComponiRelazione(0);
        EXPECT_TRUE(test::DocumentoRTFValido(doc));
        // rfind with position 0 can match only at the very start, so this checks that the document
        // opens with the header; the next line checks that it ends with the closing text.
        EXPECT_EQ(doc.rfind(IntestazioneRTF(), 0), 0u);
        EXPECT_EQ(doc.substr(doc.size() - ChiusuraRTF().size()), ChiusuraRTF());
        const auto p = Posizioni(doc, c.presenti);
        for (std::size_t i = 0; i < p.size(); ++i) {
            // A text that is absent must stop the test here: npos is the largest value of its type
            // and would pass the order check below as a position after the previous one.
            ASSERT_NE(p[i], std::string::npos) << c.presenti[i];
            if (i > 0) {
                EXPECT_LT(p[i - 1], p[i]) << c.presenti[i];
            }
        }
        for (const auto& a : c.assenti) EXPECT_EQ(doc.find(a), std::string::npos) << a;
        EXPECT_TRUE(lavoro.messaggi.messaggi.empty());
    }
}

TEST(Assemblaggio, ModelloInseritoInUnGruppo) {
    test::LavoroRelazione lavoro;
    test::CartellaTemporanea t;
    std::filesystem::create_directories(t.percorso() / "Data");
    // This name is the one looked up for an Italian report of type 0 with introduction and
    // Normativa 6, which are the fixture's settings. The stream is a temporary, so the file is
    // flushed and closed at the end of the statement, before the report reads it.
    std::ofstream(t.percorso() / "Data" / "PRE_GEO_SUP_18.rtf", std::ios::binary)
        << "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
           "{\\*\\generator x;}\\viewkind4\\uc1\\pard\\qj\\plain\\f0\\fs20\\b Premessa\\par \\b0 Testo\\'e0.\\par }\r\n";
    // Replaces the empty folder set by the fixture, whose destructor later clears the setting.
    ImpostaCartellaProgramma(t.percorso().string());
    const std::string doc = ComponiRelazione(0);
    EXPECT_TRUE(test::DocumentoRTFValido(doc));
    const std::string corpo = "{\\pard\\qj\\plain\\f0\\fs20\\b Premessa\\par \\b0 Testo\\'e0.\\par }";
    const auto p = doc.find(corpo);
    ASSERT_NE(p, std::string::npos) << doc.substr(0, 600);
    EXPECT_LT(p, doc.find("PARAMETRI DI CALCOLO"));
    // The search starts at offset 2 to pass over the document's own \rtf1; a later hit would be a
    // second header brought in by the template.
    EXPECT_EQ(doc.find("\\rtf1", 2), std::string::npos);
    EXPECT_TRUE(lavoro.messaggi.messaggi.empty());
}

// Broken templates: a warning naming the file, the report goes on.
TEST(Assemblaggio, ModelliGuasti) {
    const std::string cartella = VANTORA_REPORT_FIXTURES;
    // Each file gets a new job, so the count of one message belongs to that file alone.
    for (const char* guasto : {"template-unbalanced.rtf", "template-not-rtf.rtf", "template-truncated.rtf"}) {
        test::LavoroRelazione lavoro;
        const std::string corpo = CorpoModello(cartella + "/" + guasto);
        EXPECT_EQ(corpo, "") << guasto;
        ASSERT_EQ(lavoro.messaggi.messaggi.size(), 1u) << guasto;
        EXPECT_NE(lavoro.messaggi.messaggi[0].testo.find(guasto), std::string::npos);
        EXPECT_EQ(lavoro.messaggi.messaggi[0].titolo, "Attenzione!");
    }
    {
        // A folder in the template's place.
        test::LavoroRelazione lavoro;
        test::CartellaTemporanea t;
        // The path exists but cannot be read as a file. That counts as a broken template and gives
        // a warning, unlike a path that does not exist, which is accepted without a message.
        std::filesystem::create_directories(t.percorso() / "Data" / "PRE_GEO_SUP_18.rtf");
        ImpostaCartellaProgramma(t.percorso().string());
        const std::string doc = ComponiRelazione(0);
        EXPECT_TRUE(test::DocumentoRTFValido(doc));
        ASSERT_EQ(lavoro.messaggi.messaggi.size(), 1u);
        EXPECT_NE(lavoro.messaggi.messaggi[0].testo.find("PRE_GEO_SUP_18.rtf"), std::string::npos);
        EXPECT_NE(doc.find("PARAMETRI DI CALCOLO"), std::string::npos);
    }
    {
        // A missing template is silent.
        test::LavoroRelazione lavoro;
        EXPECT_EQ(CorpoModello(cartella + "/missing.rtf"), "");
        EXPECT_TRUE(lavoro.messaggi.messaggi.empty());
    }
}

// A section that throws shows its error and stands as "Error".
TEST(Assemblaggio, SezioneCheFallisce) {
    // SezioneProtetta runs the function it is given and returns its text unchanged if nothing is
    // thrown, as the last check shows. Otherwise it reports one message, made of the section name
    // and an error number, and returns a replacement text that still fits in the document.
    test::LavoroRelazione lavoro;
    const std::string testo = SezioneProtetta("RelPortanzaSup", [] {
        const Matrice<int> vuota;
        // Indexing an empty matrix throws, which gives a real error to catch.
        return std::to_string(vuota(3, 4));
    });
    EXPECT_EQ(testo, TestoRTF("Error\\par ", 18, 0, 0));
    ASSERT_EQ(lavoro.messaggi.messaggi.size(), 1u);
    EXPECT_EQ(lavoro.messaggi.messaggi[0].testo.rfind("Error Relazione - RelPortanzaSup - 9\r\n", 0), 0u)
        << lavoro.messaggi.messaggi[0].testo;
    EXPECT_EQ(SezioneProtetta("RelGeometriaSup", [] { return std::string("ok"); }), "ok");
}

// Pattern numbers take the regional separator, value primitives ".".
TEST(Assemblaggio, SeparatoreRegionale) {
    test::LavoroRelazione lavoro;
    // Set after the fixture, whose constructor chooses "."; its destructor puts "." back for the
    // tests that follow.
    ImpostaSeparatoreDecimale(',');
    Imp.EffettiInerziali = 1;
    Imp.KhDaModello = 0;
    Imp.KhUtente = 0.1f;
    Imp.FiEffettiInerziali = 30;
    Imp.RelSoloGravose = 0;
    const std::string doc = ComponiRelazione(0);
    EXPECT_TRUE(test::DocumentoRTFValido(doc));
    for (const char* virgola : {"250,00 cm", "- Coeff. parziale di sicurezza Fc (statico): 2,50", "0,968", "20,0 %",
                                "1,800 E-3", "da 0,0 a -100,0 cm"})
        EXPECT_NE(doc.find(virgola), std::string::npos) << virgola;
    // Value primitives and the verification table keep ".".
    for (const char* punto : {"150.000", "1.2000", "0.343\\tab"}) EXPECT_NE(doc.find(punto), std::string::npos) << punto;
}

// Names with RTF specials and non-ASCII letters print as themselves.
TEST(Assemblaggio, NomiConCaratteriSpeciali) {
    test::LavoroRelazione lavoro;
    // The backslash and the braces must come out escaped, because bare ones would open groups or
    // start control words. The accented letter must become \'e8, its code in the Windows-1252 code
    // page.
    Mod.Elementi[1].Nome = "Trave {A}\\1 è";
    Mod.Stratigrafie[0].Nome = "Strat {x}";
    Mod.Strati(1, 2).Terreno.Nome = "Sabbia \\ grossa}";
    Imp.RelSoloGravose = 0;
    // The names are the user's own and must print alike in both languages.
    for (const Integer inglese : {0, 1}) {
        Mod.LinguaInglese = inglese;
        const std::string doc = ComponiRelazione(0);
        EXPECT_TRUE(test::DocumentoRTFValido(doc));
        EXPECT_NE(doc.find("Trave \\{A\\}\\\\1 \\'e8"), std::string::npos);
        EXPECT_NE(doc.find("Strat \\{x\\}"), std::string::npos);
        EXPECT_NE(doc.find("Sabbia \\\\ grossa\\}"), std::string::npos);
    }
}

// A job whose settlements were calculated and its bearing capacity not:
// the bearing section says so and prints no value; the settlement section
// prints its values, naming combinations by their numbers (11 and 12).
TEST(Assemblaggio, RelazioneSoloCedimenti) {
    for (const Integer inglese : {0, 1}) {
        for (const Integer gravose : {0, 1}) {
            test::LavoroRelazione lavoro;
            Mod.FlagPortanzaSup = 0;
            // Emptied as well as flagged as not calculated, so that a section still reading these
            // results would have nothing to print.
            Ris.RisultatiPortanza = Matrice<RisultatoPortanza>{};
            Mod.LinguaInglese = inglese;
            Imp.RelSoloGravose = gravose;
            const std::string doc = ComponiRelazione(0);
            EXPECT_TRUE(test::DocumentoRTFValido(doc));
            const std::string portanza =
                TestoRTF(inglese ? "BEARING CAPACITY OF SHALLOW FOUNDATIONS"
                                 : "VALORI DI CALCOLO DELLA PORTANZA PER FONDAZIONI SUPERFICIALI",
                         20, 0, 1) +
                TestoRTF("\\par\\par ", 20, 0, 0) +
                TestoRTF(inglese ? "Calculation not performed\\par " : "Calcolo non eseguito\\par ", 18, 0, 1) +
                TestoRTF("\\par ", 18, 0, 0);
            const std::size_t p = doc.find(portanza);
            ASSERT_NE(p, std::string::npos) << inglese << gravose;
            const std::string cedimenti = inglese ? "SETTLEMENTS OF SHALLOW FOUNDATIONS"
                                                  : "VALORI DI CALCOLO DEI CEDIMENTI PER FONDAZIONI SUPERFICIALI";
            // The settlement heading must begin exactly where the bearing block ends, which rules
            // out even a stray table header between them.
            EXPECT_EQ(doc.find(TestoRTF(cedimenti, 20, 0, 1)), p + portanza.size()) << "nothing else in between";
            for (const char* x : {"Qlim", "Qult", "Qmax", "TBlim", "Sl.Res.", "Sgm. Lt", "(Cmb. n."})
                EXPECT_FALSE(Contiene(doc, x)) << inglese << gravose << " " << x;
            // The beam settles most, 1.2 cm, in column 2: combination 12.
            if (gravose != 0)
                EXPECT_TRUE(Contiene(doc, TestoRTF(inglese ? "Maximum settlement = " : "Cedimento massimo = ", 18, 0, 0) +
                                              ValoreLunghezza(-1.2f, 18) + " " + UnitaLunghezza(16, 1) +
                                              "  in Cmb n. 012\\par "));
            else
                EXPECT_TRUE(Contiene(doc, "Cedimento massimo in cmb n.  12 = " + ValoreLunghezza(-1.2f, 16)));
        }
    }
}

// The report command prints in the language asked for and leaves the job as
// it was, the program's language included, whatever the outcome: written
// (with its coefficients), refused (a deep report without pile results) or
// not written (a folder that does not exist).
TEST(ComandoRelazione, LasciaIlLavoroELaLinguaComeErano) {
    for (const Integer inglese : {0, 1}) {
        test::LavoroRelazione lavoro;
        test::CartellaTemporanea cartella;
        Mod.LinguaInglese = inglese;
        // The two abbreviations are set by hand because assigning LinguaInglese does not change
        // them. The three values must agree here, or the checks after the command would compare
        // against a mixed state.
        Mod.SiglaNonVerificato = inglese ? "Unc." : "N.V.";
        Mod.SiglaGradi = inglese ? "Degrees°" : "Gradi°";
        const std::string dir = cartella.str() + "/";
        const struct {
            Integer tipo;
            std::string uscita, csv;
            int esito;
            const char* nome;
        } casi[] = {
            {0, dir + "sup.rtf", dir + "coeff.csv", 0, "written"},
            {1, dir + "pro.rtf", "", 1, "refused"},
            {0, dir + "manca/sup.rtf", "", 1, "not written"},
        };
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (inglese ? " en" : " it"));
            // Taken again before each run, so a difference is charged to the case that caused it.
            const impronta::ImprontaLavoro prima = impronta::Impronta();
            ComandoRelazione comando;
            comando.tipo = c.tipo;
            comando.uscita = c.uscita;
            // The language asked for is the opposite of the current one. With the same language, a
            // command that forgot to restore it would go unnoticed.
            comando.lingua = 1 - inglese;
            comando.csv = c.csv;
            EXPECT_EQ(EseguiComandoRelazione(comando), c.esito);
            // The two failing cases must leave no file behind, not even an empty one.
            EXPECT_EQ(std::filesystem::exists(c.uscita), c.esito == 0);
            EXPECT_EQ(Mod.LinguaInglese, inglese);
            EXPECT_EQ(Mod.SiglaNonVerificato, inglese ? "Unc." : "N.V.");
            EXPECT_EQ(Mod.SiglaGradi, inglese ? "Degrees°" : "Gradi°");
            EXPECT_EQ(impronta::Differenza(prima, impronta::Impronta()), "");
        }
        // The heading is in the language opposite to the job's, which shows that the requested
        // language was used and not merely restored afterwards.
        EXPECT_TRUE(Contiene(Leggi(dir + "sup.rtf"), inglese ? "PARAMETRI DI CALCOLO" : "CALCULATION PARAMETERS"));
    }
}

// The whole shallow report of the fixture job, Italian and English, as
// reviewed by hand (regenerate with VANTORA_RIGENERA=1 and review the diff).
TEST(Assemblaggio, RelazioneAttesa) {
    for (const Integer inglese : {0, 1}) {
        test::LavoroRelazione lavoro;
        Mod.LinguaInglese = inglese;
        Mod.SiglaNonVerificato = inglese ? "Unc." : "N.V.";
        Mod.SiglaGradi = inglese ? "Degrees°" : "Gradi°";
        // Both restrictions are lifted so that the expected text covers the tables in their full
        // form.
        Imp.RelSoloGravose = 0;
        Imp.RelSoloMacro = 0;
        const std::string doc = ComponiRelazione(0);
        const std::filesystem::path atteso =
            std::filesystem::path(VANTORA_REPORT_FIXTURES) / (inglese ? "relazione_attesa_en.rtf" : "relazione_attesa_it.rtf");
        // The file is written and closed before it is read back below, so a regenerating run
        // compares the report with itself. Only a later run without the variable tests anything
        // against it.
        if (std::getenv("VANTORA_RIGENERA") != nullptr) std::ofstream(atteso, std::ios::binary) << doc;
        EXPECT_TRUE(test::DocumentoRTFValido(doc));
        EXPECT_EQ(doc, Leggi(atteso)) << atteso;
    }
}

}  // namespace
}  // namespace vantora
