/*
 * Checks the one-line RTF text that RigaRapporto builds for an action/limit ratio: description,
 * the two values, ratio, outcome and combination label. A table of cases compares whole lines
 * exactly across languages, kinds and outcomes, then a second test sets a comma as decimal
 * separator and looks for stray commas. Both tests steer the output through global state, the
 * language flag in Mod and the separator, so these must be set before each call that depends on
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/model.h"
#include "core/numtext.h"
#include "core/rtf.h"
#include "tests/report/report_fixture.h"
#include "tests/support/rtf_checker.h"
#include "report/results_text/riga_rapporto.h"

namespace vantora {
namespace {

// Expected text goes through the same primitive and style arguments as plain runs, so the cases
// pin wording and run boundaries rather than RTF encoding.
std::string R(const char* t) { return TestoRTF(t, 18, 0, 0); }

TEST(RigaRapporto, EsitiECombinazioni) {
    test::LavoroRelazione lavoro;
    const std::string forza1 = ValoreForza(1000, 18), forza2 = ValoreForza(4000, 18);
    const std::string sforzi = forza1 + " / " + forza2 + " = ";
    struct Caso {
        const char* nome;
        Integer inglese, tipo, numero;
        Single rapporto;
        Integer tipoCmb, sisma;
        std::string atteso;
    };
    // A ratio of exactly -1 marks "not calculable", while -0.5 prints as a number. The outcome
    // uses the unrounded ratio: 1.0004 prints as 1.000 yet is red. With tipoCmb -1 combination 7
    // reads "007"; with 1 it reads "07" plus the combination type.
    const Caso casi[] = {
        {"satisfied, short reference", 0, 1, 7, 0.25f, -1, 0,
         "TB / TBlim  = " + sforzi + "0.250  Ok   " + R("   (Cmb. n. 007)\\par ")},
        {"negative ratio is not -1", 0, 2, 123, -0.5f, -1, 0,
         "TL / TLlim  = " + sforzi + "-0.500  Ok   " + R("   (Cmb. n. 123)\\par ")},
        {"exactly 1 is satisfied", 0, 1, 7, 1.0f, -1, 0,
         "TB / TBlim  = " + sforzi + "1.000  Ok   " + R("   (Cmb. n. 007)\\par ")},
        {"1.0004 is red with the mark", 0, 1, 7, 1.0004f, -1, 0,
         "TB / TBlim  = " + sforzi + TestoRTFRosso("1.000  N.V.  ", 18, 0, 0) + R("   (Cmb. n. 007)\\par ")},
        {"not calculable, long form", 0, 1, 7, -1.0f, -1, 0,
         R(("TB / TBlim  = " + sforzi).c_str()) + TestoRTFRosso(" non calcolabile   N.V.", 18, 0, 0) +
             R("   (Cmb. n. 007)\\par ")},
        {"not calculable, panel form", 0, 4, 7, -1.0f, 1, 50,
         R(("TB / TBlim  = " + sforzi).c_str()) + TestoRTFRosso(" Non calc.", 18, 0, 0) +
             R("   (Cmb 07   SLV A1 sism.)\\par ")},
        {"panel form, not seismic", 0, 5, 7, 0.5f, 1, 0,
         "TL / TLlim  = " + sforzi + "0.500  Ok   " + R("   (Cmb 07   SLU STR)\\par ")},
        {"English seismic suffix", 1, 5, 7, 0.5f, 1, 50,
         "Sh.L/Sl.Res.L = " + sforzi + "0.500  Ok   " + R("   (Cmb 07   SLV A1 seism.)\\par ")},
        {"English not calculable", 1, 2, 7, -1.0f, -1, 0,
         R(("Sh.L/Sl.Res.L = " + sforzi).c_str()) + TestoRTFRosso(" not calculable  N.V.", 18, 0, 0) +
             R("   (Cmb. n. 007)\\par ")},
        {"kind outside 1..6 has no description", 0, 9, 7, 0.5f, -1, 0, "0.500  Ok   " + R("   (Cmb. n. 007)\\par ")},
    };
    for (const Caso& c : casi) {
        Mod.LinguaInglese = c.inglese;
        // The limit (4000) is passed before the action (1000), the reverse of the printed order.
        const std::string riga = RigaRapporto(c.tipo, c.numero, 4000, 1000, c.rapporto, c.tipoCmb, c.sisma);
        EXPECT_EQ(riga, c.atteso) << c.nome;
        // Equality alone would miss malformed RTF, since the expected string comes from the same
        // helpers.
        EXPECT_TRUE(test::FrammentoRTFValido(riga)) << c.nome;
    }
}

// Under a regional comma the line still has one decimal separator: the
// ratio takes the point of the action and the limit beside it, in every
// kind, outcome and language.
TEST(RigaRapporto, UnSoloSeparatoreConLaVirgolaRegionale) {
    test::LavoroRelazione lavoro;
    ImpostaSeparatoreDecimale(',');
    const std::string riga = RigaRapporto(6, 3, 3.5f, 1.2f, 0.342857f, -1, 0);
    // 1.2 / 3.5 = 0.342857, printed as 0.343.
    EXPECT_EQ(riga, "Qmax / Qlim = " + ValorePressione(1.2f, 18) + " / " + ValorePressione(3.5f, 18) + " = 0.343  Ok   " +
                        R("   (Cmb. n. 003)\\par "));
    // Pins the point literally: a comma from ValorePressione would appear on both sides of the
    // comparison above and go unnoticed.
    EXPECT_NE(riga.find("1.2000"), std::string::npos);
    for (const Integer inglese : {0, 1})
        for (const Integer tipo : {1, 2, 3})
            for (const Single rapporto : {0.765f, 1.25f})
                for (const Integer tipoCmb : {-1, 1}) {
                    Mod.LinguaInglese = inglese;
                    const std::string r = RigaRapporto(tipo, 11, 2.1183f, 1.62f, rapporto, tipoCmb, 1);
                    EXPECT_EQ(r.find(','), std::string::npos) << r;
                    // The two ratios lie on either side of 1, covering both the satisfied and the
                    // red outcome.
                    EXPECT_NE(r.find(rapporto < 1 ? "0.765" : "1.250"), std::string::npos) << r;
                }
}

}  // namespace
}  // namespace vantora
