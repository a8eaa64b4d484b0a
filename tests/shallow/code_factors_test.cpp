#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/model.h"
#include "core/settings.h"
#include "shallow/bearing/code_factors.h"

using namespace vantora;

namespace {

// Every R factor a different value, so that the choice shows which one.
Impostazioni FattoriDistinti() {
    Impostazioni imp;
    imp.R1Portanza = 1.01f;
    imp.R2Portanza = 1.02f;
    imp.R3Portanza = 1.03f;
    imp.R3PortanzaBis = 1.04f;
    imp.R1Scorrimento = 1.11f;
    imp.R2Scorrimento = 1.12f;
    imp.R3Scorrimento = 1.13f;
    imp.R1PortanzaN2 = 1.21f;
    imp.R2PortanzaN2 = 1.22f;
    imp.R3PortanzaN2 = 1.23f;
    imp.R1ScorrimentoN2 = 1.31f;
    imp.R2ScorrimentoN2 = 1.32f;
    imp.R3ScorrimentoN2 = 1.33f;
    imp.R3PortanzaBisN2 = 1.34f;
    imp.FcStatico = 2.1f;
    imp.FqStatico = 2.2f;
    imp.FgStatico = 2.3f;
    imp.FcSismico = 3.1f;
    imp.FqSismico = 3.2f;
    imp.FgSismico = 3.3f;
    return imp;
}

}  // namespace

TEST(FattoriParziali, ChoiceByTypeApproachCodeAndSeismicCode) {
    const Impostazioni imp = FattoriDistinti();
    const struct {
        Integer tipo, sisma, normativa, approccio, inerziali;
        std::string scorrimento, portanza;
        Single fs, fq;
    } casi[] = {
        // A2 combinations: R2, whatever the approach.
        {9, 0, 6, 1, 0, "R2Scorrimento", "R2Portanza", 1.12f, 1.02f},
        {9, 1, 6, 2, 1, "R2Scorrimento", "R2Portanza", 1.12f, 1.02f},
        {9, 0, 2, 2, 0, "R2ScorrimentoN2", "R2PortanzaN2", 1.32f, 1.22f},
        // Approach 1: R1.
        {1, 0, 6, 1, 0, "R1Scorrimento", "R1Portanza", 1.11f, 1.01f},
        {1, 5, 6, 1, 1, "R1Scorrimento", "R1Portanza", 1.11f, 1.01f},
        {1, 0, 2, 1, 0, "R1ScorrimentoN2", "R1PortanzaN2", 1.31f, 1.21f},
        // Approach 2 (any value other than 1): R3.
        {1, 0, 6, 2, 0, "R3Scorrimento", "R3Portanza", 1.13f, 1.03f},
        {1, 0, 6, 0, 1, "R3Scorrimento", "R3Portanza", 1.13f, 1.03f},  // not seismic
        {1, 3, 6, 2, 1, "R3Scorrimento", "R3PortanzaBis", 1.13f, 1.04f},
        {1, 3, 5, 2, 1, "R3Scorrimento", "R3PortanzaBis", 1.13f, 1.04f},
        {1, 3, 4, 2, 1, "R3Scorrimento", "R3Portanza", 1.13f, 1.03f},  // NTC 2008: no Bis
        {1, 3, 6, 2, 0, "R3Scorrimento", "R3Portanza", 1.13f, 1.03f},  // inertial effects off
        {1, 0, 2, 2, 0, "R3ScorrimentoN2", "R3PortanzaN2", 1.33f, 1.23f},
        {1, 3, 2, 2, 1, "R3ScorrimentoN2", "R3PortanzaN2", 1.33f, 1.23f},
        {0, 0, 0, 2, 0, "R3Scorrimento", "R3Portanza", 1.13f, 1.03f},
    };
    for (const auto& c : casi) {
        const FattoriParziali f = ScegliFattoriParziali(c.tipo, c.sisma, c.normativa, c.approccio, c.inerziali, imp);
        const std::string caso = std::to_string(c.tipo) + "/" + std::to_string(c.sisma) + "/" +
                                 std::to_string(c.normativa) + "/" + std::to_string(c.approccio);
        EXPECT_EQ(f.NomeScorrimento, c.scorrimento) << caso;
        EXPECT_EQ(f.NomePortanza, c.portanza) << caso;
        EXPECT_EQ(f.Scorrimento, c.fs) << caso;
        EXPECT_EQ(f.Portanza, c.fq) << caso;
        EXPECT_EQ(f.Sismica, c.sisma != 0 ? 1 : 0) << caso;
    }
}

TEST(FattoriParziali, FattoriParzialiCmbReadsTheSettingsInUse) {
    const Impostazioni salvate = Imp;
    const Integer normativa = Mod.Normativa;
    Imp = FattoriDistinti();
    Imp.ApproccioProgetto = 2;
    Imp.EffettiInerziali = 1;
    Mod.Normativa = 6;
    Single fs = 0, fq = 0;
    Long sismica = -1;
    FattoriParzialiCmb(1, 101, fs, fq, sismica);
    EXPECT_EQ(fs, 1.13f);
    EXPECT_EQ(fq, 1.04f);
    EXPECT_EQ(sismica, 1);
    Mod.Normativa = 4;
    FattoriParzialiCmb(1, 0, fs, fq, sismica);
    EXPECT_EQ(fq, 1.03f);
    EXPECT_EQ(sismica, 0);
    Imp = salvate;
    Mod.Normativa = normativa;
}

TEST(DivisoriTerminiPortanza, ByCombinationTypeAndCode) {
    const Impostazioni imp = FattoriDistinti();
    const Single rq = 1.8f;
    const struct {
        Integer tipo;
        Long sismica;
        Integer normativa;
        DivisoriPortanza d;
    } casi[] = {
        {0, 0, 6, {2.1f, 2.2f, 2.3f, 2.2f}},  // allowable stresses, static
        {2, 1, 0, {3.1f, 3.2f, 3.3f, 3.2f}},  // SLE rare, seismic: whatever the code
        {3, 0, 2, {2.1f, 2.2f, 2.3f, 2.2f}},
        {4, 1, 6, {3.1f, 3.2f, 3.3f, 3.2f}},
        {1, 0, 6, {rq, rq, rq, rq}},
        {1, 1, 4, {rq, rq, rq, rq}},
        {9, 0, 5, {rq, rq, rq, rq}},
        {5, 0, 2, {rq, rq, rq, rq}},
        {1, 0, 0, {1, 1, 1, 1}},  // D.M. 88: as computed
        {9, 0, 3, {1, 1, 1, 1}},
    };
    for (const auto& c : casi) {
        const DivisoriPortanza d = DivisoriTerminiPortanza(c.tipo, c.sismica, c.normativa, rq, imp);
        EXPECT_EQ(d.Coesione, c.d.Coesione) << c.tipo << "/" << c.normativa;
        EXPECT_EQ(d.Sovraccarico, c.d.Sovraccarico) << c.tipo << "/" << c.normativa;
        EXPECT_EQ(d.PesoProprio, c.d.PesoProprio) << c.tipo << "/" << c.normativa;
        EXPECT_EQ(d.Passiva, c.d.Passiva) << c.tipo << "/" << c.normativa;
    }
    for (Integer n : {0, 1, 3}) EXPECT_FALSE(ScorrimentoDivisoPerR(n)) << n;
    for (Integer n : {2, 4, 5, 6}) EXPECT_TRUE(ScorrimentoDivisoPerR(n)) << n;
}

TEST(FattoriM2, SeismicSetOnlyForSeismicFlagOne) {
    const struct {
        Long sismico;
        Single tanFi, c, cu;
    } casi[] = {{1, 1.5f, 1.6f, 1.7f}, {0, 1.25f, 1.3f, 1.4f}, {2, 1.25f, 1.3f, 1.4f}};
    for (const auto& k : casi) {
        const FattoriM2 m = ScegliFattoriM2(k.sismico, 1.25f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f);
        EXPECT_EQ(m.TanFi, k.tanFi);
        EXPECT_EQ(m.C, k.c);
        EXPECT_EQ(m.Cu, k.cu);
    }
}

TEST(DivisoreSpintaPassiva, SeismicUnderNtc2018) {
    EXPECT_EQ(DivisoreSpintaPassiva(5, 1, 1.3f), 1.3f);
    EXPECT_EQ(DivisoreSpintaPassiva(6, 1, 1.3f), 1.3f);
    EXPECT_EQ(DivisoreSpintaPassiva(4, 1, 1.3f), 1.0f);
    EXPECT_EQ(DivisoreSpintaPassiva(6, 0, 1.3f), 1.0f);
}

TEST(FattoriPaolucciPecker, FactorsAndTheirLimit) {
    const struct {
        Single kh, phi;
        bool applicati;
        Long fi;
        double zc, zq;
        double tol = 2e-6;
    } casi[] = {
        {0.1f, 30, true, 30, 0.968, 0.935598},
        {0.0f, 30, true, 30, 1, 1},
        {0.1f, 30.5f, true, 30, 0.968, 0.935598},  // halves to even
        {0.1f, 31.5f, true, 32, 0.968, std::pow(1 - 0.1 / std::tan(32 * 0.017453292519943278), 0.35)},
        {0.1f, 34.85f, true, 35, 0.968, std::pow(1 - 0.1 / std::tan(35 * 0.017453292519943278), 0.35)},
        // kh between tan(30) and tan(30.4): the theory holds (kh < tan
        // phi), and kh has passed tan of the rounded angle: zq at its limit 0.
        {0.58f, 30.4f, true, 30, 1 - 0.32 * 0.58, 0},
        {0.57f, 30.4f, true, 30, 1 - 0.32 * 0.57, std::pow(1 - 0.57 / std::tan(30 * 0.017453292519943278), 0.35), 2e-5},
        {0.57735f, 30, true, 30, 1 - 0.32 * 0.57735, 0.0, 0.02},  // base just above 0
        // The theory's limit kh < tan phi, on the angle as it stands.
        {0.6f, 30, false, 30, 1, 1},
        {0.589f, 30.49f, false, 30, 1, 1},
        {0.1f, 0.3f, false, 0, 1, 1},
        // tan of the rounded angle 0: zq 0 under any kh, 1 without one.
        {0.005f, 0.3f, true, 0, 1 - 0.32 * 0.005, 0},
        {0.0f, 0.3f, true, 0, 1, 1},
    };
    for (const auto& c : casi) {
        const FattoriInerziali f = FattoriPaolucciPecker(c.kh, c.phi);
        EXPECT_EQ(f.Applicati, c.applicati) << c.kh << "/" << c.phi;
        EXPECT_EQ(f.Fi, c.fi) << c.phi;
        EXPECT_EQ(f.Kh, c.kh);
        EXPECT_NEAR(f.Zc, c.zc, 2e-6) << c.kh << "/" << c.phi;
        EXPECT_NEAR(f.Zq, c.zq, c.tol) << c.kh << "/" << c.phi;
    }
}
