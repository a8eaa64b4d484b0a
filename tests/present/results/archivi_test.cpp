// The project archives of the test data, whole and damaged as an old,
// partial or broken archive leaves them: every contour map and chart draws
// something defined, no exception escapes and no result table changes.
#include <gtest/gtest.h>

#include <string>

#include "archive/text_archive.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "piles/winkler/curves.h"
#include "tests/support/temp_dir.h"
#include "tests/present/results/archivi_danneggiati.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/planview/superficie_registrata.h"
#include "present/planview/vista.h"
#include "present/results/charts/curve.h"
#include "present/results/charts/scale.h"
#include "present/results/charts/stato_grafico.h"
#include "present/results/charts/verifiche.h"
#include "present/results/contour/mappa.h"

namespace vantora {
namespace {

using namespace test;

// Gives all rows of both curve tables a count of 250 and leaves the points as loaded, so a reader
// that trusts the count would run past the end of a row. The loop bound comes from the B counts
// and serves the A counts too.
void CurveLunghe() {
    for (Long d = 0; d <= NumPuntiCurveB.limite(); ++d) {
        NumPuntiCurveB[d] = 250;
        NumPuntiCurveA[d] = 250;
    }
}

// The parameter is an archive name. The project is loaded afresh for each one, and the two
// recording pictures stand in for the plan view and the chart window.
class ArchiviDisegnati : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ImpostaMessaggi(&registro);
        test::ProgettoVuoto(false);
        test::CaricaArchivioDiProva(GetParam(), cartella);
        // A fatal assertion inside a helper returns from that helper alone. Without this check the
        // setup would go on with a half-loaded project.
        if (HasFatalFailure()) return;
        registro.messaggi.clear();  // the runs' own questions
        pianta::ImpostaPicture1(&vista);
        grafici::ImpostaPictureGraf(&grafico);
        pianta::Vista().FinestraVista = {-2000, 4000, -2000, 4000};
        pianta::Vista().ScalaFinestra = 0.1f;
    }
    // Runs even when SetUp stopped early. The registered pointers refer to members of this
    // fixture, so they must be detached before it is destroyed.
    void TearDown() override {
        pianta::ImpostaPicture1(nullptr);
        grafici::ImpostaPictureGraf(nullptr);
        ImpostaMessaggi(nullptr);
        ui::StatoFinestra() = ui::StatoFinestraPrincipale{};
    }

    // Every map of every settlement combination (and one past the list),
    // every chart of every shallow and pile element.
    void DisegnaTutto() {
        for (const Integer tv : {12, 13, 14, 15}) {
            ui::StatoFinestra().TipoVista = tv;
            for (Long c = 0; c <= Mod.NumCmbCedimenti + 1; ++c) mappa::MappaRisultati(c);
        }
        for (const Integer tv : {3, 5, 7}) {
            ui::StatoFinestra().TipoVista = tv;
            // Slot 0 of the element list is a filler, so positions start at 1.
            for (std::size_t i = 1; i < Mod.ElencoMacroElementi.size(); ++i) {
                // The order matters: the largest ratio feeds the scale, and the scale feeds the
                // bars.
                grafici::MaxRapportoElemento(Mod.ElencoMacroElementi[i]);
                grafici::ScalaGraficoRisultati();
                grafici::GraficoVerifiche(Mod.ElencoMacroElementi[i]);
            }
        }
        for (const Integer tv : {23, 25, 33}) {
            ui::StatoFinestra().TipoVista = tv;
            // Runs from the filler slot 0 to one position past the last, so positions without a
            // pile element are drawn too.
            for (Long k = 0; k <= static_cast<Long>(Mod.ElencoElementiPali.size()); ++k) {
                grafici::ScalaGraficiPali(k);
                grafici::ScalaGraficoRisultati();
                if (tv == 33) {
                    // The scale step sets AnnullaOperazione to -1 when there is no curve to show.
                    // The chart is then skipped.
                    if (Mod.AnnullaOperazione == 0) grafici::DisegnaCurveTrasferimento(k);
                } else {
                    grafici::GraficoVerifiche(k);
                }
            }
        }
    }

    RegistroMessaggi registro;
    test::CartellaTemporanea cartella;
    pianta::SuperficieRegistrata vista{800, 600};
    pianta::SuperficieRegistrata grafico{520, 300};
};

TEST_P(ArchiviDisegnati, DanniSenzaEccezioniNeModifiche) {
    const Danno danni[] = {{"whole", Nessuno},
                           {"mats without mesh", SenzaMaglia},
                           {"settlement arrays for fewer combinations", PuntiCorti},
                           {"failed pile element", PaloFallito},
                           {"curve counts beyond 200", CurveLunghe}};
    // Copies of the loaded state, taken before any damage is applied.
    const Risultati integri = Ris;
    const auto curveA = CurveTrasferimentoA;
    const auto curveB = CurveTrasferimentoB;
    const auto numA = NumPuntiCurveA;
    const auto numB = NumPuntiCurveB;
    for (const Danno& d : danni) {
        SCOPED_TRACE(d.nome);
        // Each damage starts from the loaded state again, otherwise the damages would pile up from
        // one case to the next.
        Ris = integri;
        CurveTrasferimentoA = curveA;
        CurveTrasferimentoB = curveB;
        NumPuntiCurveA = numA;
        NumPuntiCurveB = numB;
        d.applica();
        // Taken after the damage, so the comparison below sees what the drawing changed and not
        // what the damage did.
        const Risultati prima = Ris;
        const auto numPrima = NumPuntiCurveB;
        vista.Svuota();
        grafico.Svuota();
        ASSERT_NO_THROW(DisegnaTutto());
        // The counts are asked of the undamaged example alone; for the other cases it is enough
        // that drawing ends without an exception.
        if (std::string(GetParam()) == kEsempio && d.applica == Nessuno) {
            EXPECT_GT(vista.Di(pianta::Primitiva::Tipo::Poligono).size(), 100u) << "the example's maps were drawn";
            EXPECT_GT(grafico.Di(pianta::Primitiva::Tipo::Rettangolo).size(), 6u) << "its bar charts too";
        }
        EXPECT_TRUE(Ris == prima);
        EXPECT_TRUE(NumPuntiCurveB == numPrima);
        // Compared with the loaded points, not with a copy taken after the damage, so the damages
        // must leave the B points alone as well.
        EXPECT_TRUE(CurveTrasferimentoB == curveB);
        // Warnings only where the chart scale shows one.
        for (const Messaggio& m : registro.messaggi)
            EXPECT_EQ(m.testo, "Cedimenti nulli o non calcolati. Grafico della curva Carico/Cedimento non disponibile");
        // Emptied so that the next damage is judged by its own messages.
        registro.messaggi.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Archivi, ArchiviDisegnati, ::testing::Values("v20_completo.vtr", "v9_risultati.vtr", kEsempio));

}  // namespace
}  // namespace vantora
