#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/rtf.h"
#include "core/rtf_reader.h"
#include "tests/support/rtf_checker.h"

namespace vantora {
namespace {

std::string Leggi(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Collects the text the program's RTF reader finds, and the bold runs.
class Raccolta : public DestinazioneRTF {
public:
    std::string testo, grassetto;
    void Testo(std::string_view t, const FormatoCarattereRTF& f) override {
        testo += t;
        if (f.grassetto) grassetto += t;
    }
    void FineParagrafo(const FormatoParagrafoRTF&, const FormatoCarattereRTF&) override { testo += '\n'; }
    void FineDocumento(const FormatoParagrafoRTF&, const FormatoCarattereRTF&) override {}
};

// The twelve installed templates: one document each, with the report's own
// font and colour tables, only control words the checker knows, and the
// title and first heading expected of each.
TEST(ModelliRelazione, DodiciFileInstallati) {
    const struct {
        const char* file;
        const char* titolo;
        const char* intestazione;
        const char* norma;  // text that only this variant holds ("" none)
    } casi[] = {
        {"PRE_GEO_SUP.rtf", "FONDAZIONI SUPERFICIALI", "Oggetto e normativa di riferimento", "D.M. 16/01/96"},
        {"PRE_GEO_SUP_18.rtf", "FONDAZIONI SUPERFICIALI", "Oggetto e normativa di riferimento", "D.M. 17/01/2018"},
        {"PRE_GEO_SUP_ENG.rtf", "OF SHALLOW FOUNDATIONS", "Scope and codes", ""},
        {"PRE_GEO_SUP_sintetica.rtf", "FONDAZIONI SUPERFICIALI", "Oggetto e metodi", "D.M. 14/01/2008"},
        {"PRE_GEO_SUP_sintetica_18.rtf", "FONDAZIONI SUPERFICIALI", "Oggetto e metodi", "D.M. 17/01/2018"},
        {"PRE_GEO_SUP_sintetica_ENG.rtf", "OF SHALLOW FOUNDATIONS", "Scope and methods", ""},
        {"PRE_GEO_PRO.rtf", "FONDAZIONI PROFONDE", "Oggetto e normativa di riferimento", "D.M. 16/01/96"},
        {"PRE_GEO_PRO_18.rtf", "FONDAZIONI PROFONDE", "Oggetto e normativa di riferimento", "D.M. 17/01/2018"},
        {"PRE_GEO_PRO_ENG.rtf", "OF DEEP FOUNDATIONS", "Scope and codes", ""},
        {"PRE_GEO_PRO_sintetica.rtf", "FONDAZIONI PROFONDE", "Oggetto e metodi", "D.M. 14/01/2008"},
        {"PRE_GEO_PRO_sintetica_18.rtf", "FONDAZIONI PROFONDE", "Oggetto e metodi", "D.M. 17/01/2018"},
        {"PRE_GEO_PRO_sintetica_ENG.rtf", "OF DEEP FOUNDATIONS", "Scope and methods", ""},
    };
    for (const auto& c : casi) {
        const std::string t = Leggi(std::filesystem::path(VANTORA_DATA_DIR) / c.file);
        ASSERT_FALSE(t.empty()) << c.file;
        EXPECT_TRUE(test::DocumentoRTFValido(t)) << c.file;
        EXPECT_EQ(t.rfind(IntestazioneRTF(), 0), 0u) << c.file;
        EXPECT_EQ(t.find("\\rtf1", 2), std::string::npos) << c.file;
        // No run in the Symbol font: the letters are in the text's font.
        EXPECT_EQ(t.find("\\f1", IntestazioneRTF().size()), std::string::npos) << c.file;
        EXPECT_NE(t.find(c.titolo), std::string::npos) << c.file;
        EXPECT_NE(t.find("\\b " + std::string(c.intestazione) + "\\par"), std::string::npos) << c.file;
        EXPECT_NE(t.find("\\qj"), std::string::npos) << c.file;
        Raccolta r;
        const EsitoLetturaRTF letto = LeggiRTF(t, r);
        EXPECT_TRUE(letto.rtf && letto.equilibrato) << c.file;
        EXPECT_NE(r.grassetto.find(c.intestazione), std::string::npos) << c.file;
        EXPECT_EQ(r.testo.find('\\'), std::string::npos) << c.file;
        if (*c.norma != 0) {
            EXPECT_NE(t.find(c.norma), std::string::npos) << c.file;
        }
        const bool diciotto = std::string(c.file).find("_18") != std::string::npos;
        if (std::string(c.file).find("_ENG") == std::string::npos) {
            EXPECT_EQ(t.find("D.M. 17/01/2018") != std::string::npos, diciotto) << c.file;
            EXPECT_EQ(t.find("D.M. 14/01/2008") != std::string::npos, !diciotto) << c.file;
        } else {
            EXPECT_EQ(t.find("D.M."), std::string::npos) << c.file;
        }
    }
    // Greek letters as Unicode in the text's font, never Symbol-font bytes
    // (a stand-in face for Symbol may have no glyph for them).
    const std::string sup = Leggi(std::filesystem::path(VANTORA_DATA_DIR) / "PRE_GEO_SUP_18.rtf");
    EXPECT_NE(sup.find("\\u966?"), std::string::npos);
    EXPECT_NE(sup.find("{\\sub c}"), std::string::npos);
    Raccolta r;
    LeggiRTF(sup, r);
    EXPECT_NE(r.testo.find("\u03c6"), std::string::npos) << "phi read back";
}

// The full introductions say in which units the values are: the internal
// units of the calculation, and the display units named in the tables,
// whatever units the report is written in; none says the tables are in cm
// and daN.
TEST(ModelliRelazione, UnitaDelleTabelle) {
    const struct {
        const char* file;
        const char* unita;
    } casi[] = {
        {"PRE_GEO_SUP.rtf", "nelle unit\u00e0 scelte per la visualizzazione"},
        {"PRE_GEO_SUP_18.rtf", "nelle unit\u00e0 scelte per la visualizzazione"},
        {"PRE_GEO_SUP_ENG.rtf", "in the display units"},
        {"PRE_GEO_PRO.rtf", "nelle unit\u00e0 scelte per la visualizzazione"},
        {"PRE_GEO_PRO_18.rtf", "nelle unit\u00e0 scelte per la visualizzazione"},
        {"PRE_GEO_PRO_ENG.rtf", "in the display units"},
    };
    for (const auto& c : casi) {
        Raccolta r;
        LeggiRTF(Leggi(std::filesystem::path(VANTORA_DATA_DIR) / c.file), r);
        EXPECT_NE(r.testo.find(c.unita), std::string::npos) << c.file;
        EXPECT_EQ(r.testo.find("Le grandezze sono espresse in cm"), std::string::npos) << c.file;
        EXPECT_EQ(r.testo.find("Values are in cm"), std::string::npos) << c.file;
    }
}

}  // namespace
}  // namespace vantora
