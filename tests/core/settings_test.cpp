/*
 * Checks the default routines by their effect on the global Imp, which they fill without returning
 * anything. Each test starts from a freshly built Imp, may seed fields with values the routine has
 * to replace or leave alone, calls one routine and then compares fields. Seeding has to come
 * before the call and reading after it, since nothing else links the two. Expected numbers are
 * written out here instead of being taken from the code under test, so a changed default fails
 * until the tables below change too.
 */
#include <gtest/gtest.h>

#include "core/settings.h"

using namespace vantora;

namespace {

// Imp is shared by the whole test program, so it is rebuilt on both sides of each test. Without
// the first reset a test would see values left by earlier code; without the second, the 99s and 7s
// seeded below would leak into whatever runs next.
class Defaults : public ::testing::Test {
protected:
    void SetUp() override { Imp = Impostazioni{}; }
    void TearDown() override { Imp = Impostazioni{}; }
};

// Rows R1, R2, R3 static, then seismic; columns 1 to 6 (0: no default).
using Tabella = std::array<std::array<float, 6>, 6>;

// Imp is indexed from 1 and the expected table from 0, hence the minus one: row 2, column 4 of Imp
// is compared with attesa[1][3]. The count in colonne must not exceed 6, the width of Tabella. Row
// 0 and column 0 of Imp are not looked at.
void ControllaTabella(int t, const Tabella& attesa, int colonne) {
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= colonne; ++c)
            EXPECT_FLOAT_EQ(Imp.CoeffResistenzaPali[t][r][c], attesa[r - 1][c - 1])
                << "table " << t << " row " << r << " column " << c;
}

}  // namespace

// The factors that no stored value carries: a wrong one would reach every
// check that uses it.
TEST_F(Defaults, ShallowFactorsAndOptions) {
    // Must run before casi is built, because the array copies the floats out of Imp at that
    // moment.
    DefaultSuperficiali();
    struct Caso {
        const char* nome;
        float valore, atteso;
    } casi[] = {
        {"R1Portanza", Imp.R1Portanza, 1.0f},         {"R2Portanza", Imp.R2Portanza, 1.8f},
        {"R3Portanza", Imp.R3Portanza, 2.3f},         {"R3PortanzaBis", Imp.R3PortanzaBis, 1.8f},
        {"R1Scorrimento", Imp.R1Scorrimento, 1.0f},   {"R2Scorrimento", Imp.R2Scorrimento, 1.1f},
        {"R3Scorrimento", Imp.R3Scorrimento, 1.1f},   {"R1PortanzaN2", Imp.R1PortanzaN2, 1.0f},
        {"R2PortanzaN2", Imp.R2PortanzaN2, 1.4f},     {"R3PortanzaN2", Imp.R3PortanzaN2, 1.0f},
        {"R1ScorrimentoN2", Imp.R1ScorrimentoN2, 1.0f}, {"R2ScorrimentoN2", Imp.R2ScorrimentoN2, 1.1f},
        {"R3PortanzaBisN2", Imp.R3PortanzaBisN2, 1.0f}, {"R3ScorrimentoN2", Imp.R3ScorrimentoN2, 1.0f},
        {"CoeffResistenzaLaterale", Imp.CoeffResistenzaLaterale, 1.3f},
        {"KhUtente", Imp.KhUtente, 0.01f},            {"KWinklerMax", Imp.KWinklerMax, 10.0f},
        {"FattoreZc", Imp.FattoreZc, 1.0f},           {"FattoreZq", Imp.FattoreZq, 1.0f},
        // Fraction of the stress state; percentage of the limit load.
        {"PercStatoTensionaleWinkler", Imp.PercStatoTensionaleWinkler, 0.2f},
        {"PercCaricoNettoCompensata", Imp.PercCaricoNettoCompensata, 10.0f},
    };
    // All rows share this one assertion, so the name is what tells which factor failed. The
    // comparison allows for float rounding.
    for (const auto& c : casi) EXPECT_FLOAT_EQ(c.valore, c.atteso) << c.nome;
    EXPECT_EQ(Imp.EffettiInerziali, 0);
    EXPECT_EQ(Imp.KhDaModello, 1);
    EXPECT_EQ(Imp.FiPianoFondazione, 20);
    EXPECT_EQ(Imp.ClasseDuttilita, 1);
    EXPECT_EQ(Imp.OpzioneRiservata, 10);
}

TEST_F(Defaults, ShallowDefaultsOverwriteUserValuesButKeepTheirNeighbours) {
    // What the user or a model set before.
    Imp.TeoriaPortanza = 4;
    Imp.FattoriAttivi = {-1, -1, -1, -1, -1, -1};
    // The seeds differ from the defaults, so a field the routine skipped would show: 9 has to
    // become 2.3 here.
    Imp.R3Portanza = 9;
    Imp.ClasseDuttilita = 2;
    Imp.FattoreZc = 0.7f;
    Imp.SovrapposizioneBulbi = 2;
    Imp.RiservatoCedimenti = 7;
    Imp.ApproccioProgetto = 2;
    Imp.GammaRD = 1.3f;
    Imp.RiservatoSuper = 4;
    DefaultSuperficiali();
    EXPECT_EQ(Imp.TeoriaPortanza, 2);
    for (Long f : Imp.FattoriAttivi) EXPECT_EQ(f, 1);
    EXPECT_FLOAT_EQ(Imp.R3Portanza, 2.3f);
    EXPECT_EQ(Imp.ClasseDuttilita, 1);
    EXPECT_FLOAT_EQ(Imp.FattoreZc, 1.0f);
    // Seeded with 4 above, so a zero here shows that the routine writes the field and does not
    // just leave it as it was.
    EXPECT_FLOAT_EQ(Imp.RiservatoSuper, 0.0f);
    // Not shallow defaults: untouched.
    EXPECT_EQ(Imp.SovrapposizioneBulbi, 2);
    // These neighbours hold seeds other than zero, so a routine that cleared the whole structure
    // before filling it would fail here.
    EXPECT_EQ(Imp.RiservatoCedimenti, 7);
    EXPECT_EQ(Imp.ApproccioProgetto, 2);
    EXPECT_FLOAT_EQ(Imp.GammaRD, 1.3f);
    // Nothing of the piles.
    EXPECT_EQ(Imp.MetodoPuntaPali, 0);
}

TEST_F(Defaults, PileResistanceTables) {
    // Columns 6 of the code-2 tables hold something the defaults must keep.
    for (int t : {3, 4})
        for (int r = 1; r <= 6; ++r) Imp.CoeffResistenzaPali[t][r][6] = 99;
    DefaultProfonde();
    // Rows 4 to 6 repeat rows 1 to 3 in all four tables, so the seismic factors equal the static
    // ones. A change to one half must be made on purpose in the other as well.
    const Tabella infissi = {{{1, 1, 1, 1, 1, 5},
                              {1.45f, 1.45f, 1.45f, 1.6f, 1.45f, 5},
                              {1.15f, 1.15f, 1.15f, 1.25f, 1.3f, 5},
                              {1, 1, 1, 1, 1, 5},
                              {1.45f, 1.45f, 1.45f, 1.6f, 1.45f, 5},
                              {1.15f, 1.15f, 1.15f, 1.25f, 1.3f, 5}}};
    // Differs from the table above only in columns 1 and 3 of rows 2, 3, 5 and 6, for example 1.7
    // against 1.45 in row 2.
    const Tabella trivellati = {{{1, 1, 1, 1, 1, 5},
                                 {1.7f, 1.45f, 1.7f, 1.6f, 1.45f, 5},
                                 {1.35f, 1.15f, 1.35f, 1.25f, 1.3f, 5},
                                 {1, 1, 1, 1, 1, 5},
                                 {1.7f, 1.45f, 1.7f, 1.6f, 1.45f, 5},
                                 {1.35f, 1.15f, 1.35f, 1.25f, 1.3f, 5}}};
    // Code 2: columns 1 to 4, and the transverse factor of column 5 (which
    // the pile checks divide by) instead of 0.
    const Tabella infissiN2 = {{{1, 1, 1, 1.25f, 1, 99},
                                {1.1f, 1.1f, 1.1f, 1.15f, 1.45f, 99},
                                {1, 1, 1, 1.1f, 1.3f, 99},
                                {1, 1, 1, 1.25f, 1, 99},
                                {1.1f, 1.1f, 1.1f, 1.15f, 1.45f, 99},
                                {1, 1, 1, 1.1f, 1.3f, 99}}};
    // Here the difference from the preceding table is in rows 1 and 4: 1.25 and 1.15 in columns 1
    // and 3 instead of 1.
    const Tabella trivellatiN2 = {{{1.25f, 1, 1.15f, 1.25f, 1, 99},
                                   {1.1f, 1.1f, 1.1f, 1.15f, 1.45f, 99},
                                   {1, 1, 1, 1.1f, 1.3f, 99},
                                   {1.25f, 1, 1.15f, 1.25f, 1, 99},
                                   {1.1f, 1.1f, 1.1f, 1.15f, 1.45f, 99},
                                   {1, 1, 1, 1.1f, 1.3f, 99}}};
    ControllaTabella(1, infissi, 6);
    ControllaTabella(2, trivellati, 6);
    // Six columns are compared although the routine fills five: the 99 expected in the last one
    // proves that the seed survived.
    ControllaTabella(3, infissiN2, 6);
    ControllaTabella(4, trivellatiN2, 6);
}

TEST_F(Defaults, PileOptionsReportOptionsAndCarriedValues) {
    // Cleared first, so that the ones expected afterwards can only come from the routine.
    Imp.RelIntroTeorie = Imp.RelDatiGeometrici = Imp.RelSoloGravose = Imp.RelSoloMacro = 0;
    Imp.DeltaPaliImposto = 0.8f;
    Imp.GerarchiaIpotesi = 1;
    DefaultProfonde();
    EXPECT_EQ(Imp.RelIntroTeorie, 1);
    EXPECT_EQ(Imp.RelDatiGeometrici, 1);
    EXPECT_EQ(Imp.RelSoloGravose, 1);
    EXPECT_EQ(Imp.RelSoloMacro, 1);
    EXPECT_FLOAT_EQ(Imp.DeltaPaliImposto, -1.0f);
    EXPECT_EQ(Imp.GerarchiaIpotesi, 0);
    // FattoriM1M2 is read from index 1 to 6; element 0 is not checked.
    struct Caso {
        const char* nome;
        float valore, atteso;
    } casi[] = {
        {"FattoreCorrelazioneAssiale", Imp.FattoreCorrelazioneAssiale, 1.7f},
        {"FattoreCorrelazioneTrasversale", Imp.FattoreCorrelazioneTrasversale, 1.7f},
        {"CoeffCuBroms", Imp.CoeffCuBroms, 9.0f},
        {"CoeffPassivaBroms", Imp.CoeffPassivaBroms, 3.0f},
        {"FattoriM1M2 1", Imp.FattoriM1M2[1], 1.0f},
        {"FattoriM1M2 2", Imp.FattoriM1M2[2], 1.25f},
        {"FattoriM1M2 3", Imp.FattoriM1M2[3], 1.0f},
        {"FattoriM1M2 4", Imp.FattoriM1M2[4], 1.25f},
        {"FattoriM1M2 5", Imp.FattoriM1M2[5], 1.0f},
        {"FattoriM1M2 6", Imp.FattoriM1M2[6], 1.4f},
    };
    for (const auto& c : casi) EXPECT_FLOAT_EQ(c.valore, c.atteso) << c.nome;
    EXPECT_EQ(Imp.IpotesiPaloCorto, 1);
    EXPECT_EQ(Imp.IpotesiPaloIntermedio, 1);
    EXPECT_EQ(Imp.IpotesiPaloLungo, 1);
    EXPECT_EQ(Imp.ControlloPlastico, 1);
    EXPECT_EQ(Imp.RiservatoPali3, -1);
    // Nothing of the shallow foundations.
    EXPECT_EQ(Imp.TeoriaPortanza, 0);
}

TEST_F(Defaults, TransverseFactorsOfEveryTableOnly) {
    // 7 is none of the expected factors, so any cell written outside column 5, or left unwritten
    // inside it, stands out.
    for (int t = 1; t <= 4; ++t)
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 6; ++c) Imp.CoeffResistenzaPali[t][r][c] = 7;
    FattoriResistenzaDefault();
    // The leading 0 is padding that lets the row number index the array directly: row 6 expects
    // attesi[6], which is 1.3.
    const float attesi[7] = {0, 1.0f, 1.45f, 1.3f, 1.0f, 1.45f, 1.3f};
    for (int t = 1; t <= 4; ++t) {
        for (int r = 1; r <= 6; ++r) {
            for (int c = 1; c <= 6; ++c) {
                EXPECT_FLOAT_EQ(Imp.CoeffResistenzaPali[t][r][c], c == 5 ? attesi[r] : 7.0f)
                    << "table " << t << " row " << r << " column " << c;
            }
        }
    }
}

TEST_F(Defaults, ColourPalettes) {
    // Only 1 selects the light palette; 2 must give the same colours as 0. Imp is not reset
    // between cases, so the last one also checks that a dark palette already in place is fully
    // replaced.
    struct Palette {
        Integer sfondoChiaro;
        Long colori[10];
    } casi[] = {
        // Dark: black background.
        {0, {0, 8421504, 65535, 52479, 8421376, 16776960, 204, 26367, 65280, 16711680}},
        {2, {0, 8421504, 65535, 52479, 8421376, 16776960, 204, 26367, 65280, 16711680}},
        // Light: white background.
        {1, {16777215, 8421504, 39423, 10027008, 6710784, 10079232, 190, 26367, 8388736, 8388608}},
    };
    for (const auto& p : casi) {
        Imp.SfondoChiaro = p.sfondoChiaro;
        ColoriDefault();
        // The order here must match that of colori, since the two are compared by index and a
        // failure reports just that index.
        const Long letti[10] = {Imp.ColoreSfondo,      Imp.ColoreAssi,        Imp.ColoreNodi,
                                Imp.ColoreTesti,       Imp.ColoreElementi,    Imp.ColoreEvidenziati,
                                Imp.ColoreSelezionati, Imp.ColoreSelezionatiEvidenziati,
                                Imp.ColoreTrattiRigidi, Imp.ColoreGruppiPali};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(letti[i], p.colori[i]) << "SfondoChiaro " << p.sfondoChiaro << " colour " << i;
    }
}
