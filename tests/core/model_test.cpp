#include <gtest/gtest.h>

#include "core/model.h"

using namespace vantora;

namespace {

// Every calculation-done flag is cleared; the members of the store that look
// alike but are no result of a run (the combination enable slots, the A2
// mark, the reinforcement and not-verified marks) are kept: a load that drops
// its results keeps them as read.
TEST(Modello, AzzeraFlagCalcoliClearsOnlyTheSixDoneFlags) {
    struct Caso {
        const char* nome;
        Long Modello::*flag;
    } const casi[] = {{"FlagWinklerSup", &Modello::FlagWinklerSup},     {"FlagPortanzaSup", &Modello::FlagPortanzaSup},
                      {"FlagCedimentiSup", &Modello::FlagCedimentiSup}, {"FlagWinklerPali", &Modello::FlagWinklerPali},
                      {"FlagPortanzaPali", &Modello::FlagPortanzaPali}, {"FlagCedimentiPali", &Modello::FlagCedimentiPali}};
    Mod = Modello{};
    for (const Caso& c : casi) Mod.*c.flag = 1;
    Mod.FlagCombPortanza.fill(1);
    Mod.FlagCombCedimenti.fill(1);
    Mod.FlagCombinazioneA2 = 1;
    Mod.ArmatureDefinite = 1;
    Mod.SupNonVerificati = 3;
    Mod.PaliNonVerificati = 4;

    AzzeraFlagCalcoli();

    for (const Caso& c : casi) EXPECT_EQ(Mod.*c.flag, 0) << c.nome;
    for (Integer s : Mod.FlagCombPortanza) EXPECT_EQ(s, 1);
    for (Integer s : Mod.FlagCombCedimenti) EXPECT_EQ(s, 1);
    EXPECT_EQ(Mod.FlagCombinazioneA2, 1);
    EXPECT_EQ(Mod.ArmatureDefinite, 1);
    EXPECT_EQ(Mod.SupNonVerificati, 3);
    EXPECT_EQ(Mod.PaliNonVerificati, 4);
    Mod = Modello{};
}

// The pressure of the bearing check is the larger compression of the two
// the structural model lists, whichever it lists first. The reader keeps no
// tensile pressure; one in a record made by hand counts by its size, on the
// safe side. A mat's resultant record already keeps its largest compression
// in TTmax. Piles keep |TTmax| (0): their TTmin is the torsion moment, no
// pressure.
TEST(Modello, PressioneMassimaPortanzaIsTheLargerCompression) {
    struct Caso {
        const char* nome;
        const char* tipo;
        Single ttMin, ttMax, attesa;
    } const casi[] = {
        {"beam, larger compression listed first", "TRV", -1.426f, -0.81f, 1.426f},
        {"beam, larger compression listed second", "TRV", -0.81f, -1.426f, 1.426f},
        {"plinth, equal pressures", "PLN 1", -1.2f, -1.2f, 1.2f},
        {"plinth, a hand-made tensile pressure counts by its size", "PLN 1", 2.0f, -0.4f, 2.0f},
        {"plinth, the other one", "PLN 1", -0.4f, 2.0f, 2.0f},
        {"plinth, no pressure", "PLN 1", 0.0f, 0.0f, 0.0f},
        {"mat resultant: TTmin the smallest compression", "PLT", -1.0f, -2.0f, 2.0f},
        {"mat resultant: its TTmax whatever TTmin holds", "PLT", -3.0f, -0.3f, 0.3f},
        {"single pile: TTmin is Mz", "PAL", -5000.0f, 0.0f, 0.0f},
        {"pile cap: TTmin is Mz", "PLP 4", -5000.0f, 0.0f, 0.0f},
    };
    for (const Caso& c : casi) {
        Elemento e;
        e.Tipo = c.tipo;
        CombElemento a;
        a.TTmin = c.ttMin;
        a.TTmax = c.ttMax;
        EXPECT_EQ(PressioneMassimaPortanza(e, a), c.attesa) << c.nome;
    }
}

}  // namespace
