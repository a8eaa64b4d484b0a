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

}  // namespace
