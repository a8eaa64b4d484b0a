/*
 * Maps stored settings to the places that hold them: a line of the settings block, a position in
 * one of two binary runs, or a field of a registry value. One static table holds the rows, and a
 * row may use only some of those places. A caller takes the rows from CampiImpostazioni and then,
 * for a row and a value index k from 0 to n - 1, asks for the value's address, its allowed range
 * and its name. Rows of the pile tables go through CellaValore first, because their stored order
 * differs from their order in memory; other rows step on from the address in primo. The addresses
 * point into the globals Imp and Mod, so a write through one changes the live settings at once.
 */
#include "core/settings_fields.h"

#include <array>
#include <type_traits>
#include <vector>

#include "core/model.h"
#include "core/setting_factors.h"
#include "core/settings.h"

namespace vantora {

namespace {

using FB = FormaBlocco;
using RB = RegolaBinaria;
using FR = FormaRegistro;
// The rows fill positions 1 to 84 of this run without a gap, but not in table order: the pile
// tables, which come late in the table, take 35 to 46 and 59 to 70. A row with n values takes n
// positions from its posizione on.
constexpr RunBinaria kImp = RunBinaria::Impostazioni;
// Positions in this run are counted apart from those of kImp, so the same number occurs in both.
// No row takes position 11, 74, 75, 81 or 82; the positions after such a gap keep their own
// numbers and must not be closed up.
constexpr RunBinaria kPar = RunBinaria::Parametri;

// The six M1/M2 factors that blocks before version 13 do not carry, and the
// values of the block versions before 16 and 18 that lack a setting.
constexpr std::array<Single, 6> kFattoriM1M2Fissi = {1.0f, 1.25f, 1.0f, 1.25f, 1.0f, 1.4f};
// Stands in for both CoeffAKsTrivellati and CoeffAKsInfissi in blocks before version 16. The rows
// keep the address of this constant and not a copy, so it has to live as long as the table, as a
// constant at namespace scope does.
constexpr Single kUno = 1.0f;
// Equal to the value DefaultSuperficiali gives CoeffResistenzaLaterale, but held separately: a
// change of that default does not change what a block before version 18 stands for.
constexpr Single kResistenzaLateraleFissa = 1.3f;
// The same arrangement for R3PortanzaBis: the number matches the present default of 1.8 but does
// not follow it.
constexpr Single kR3PortanzaBisFisso = 1.8f;

// A second name for Imp itself, not a copy, so &p.X in the table is the address of the live field.
// Assigning a whole record to Imp, for example to put saved settings back, leaves these addresses
// valid because the object stays where it is.
Impostazioni& p = Imp;

// Names of the registry values.
constexpr const char* kUni = "Uni_Misura";
// One registry value carries many settings, told apart by campo, which counts from 1. In this one
// FattoriAttivi has n = 6 from campo 3 and so takes fields 3 to 8, which is why CoeffCa comes next
// at 9.
constexpr const char* kS1 = "Par_Super_1";
// The field order is not the block order: RiduzioneBasePlatea is field 3 and
// RiduzioneLunghezzaPlatea field 4, while the block line and the run have the length first.
// Swapping either pair to make them agree would exchange the two settings on reading.
constexpr const char* kS2 = "Par_Super_2";
constexpr const char* kS3 = "Par_Super_3";
constexpr const char* kCed = "Par_Super_CED";
// Fields 7 to 12 are the static safety factors and 13 to 18 the static R1 row of resistance table
// 1, after the six single options.
constexpr const char* kP1 = "Par_Prof_1";
// Begins with the seismic counterparts of the pile rows in kP1: fields 1 to 6 are the safety
// factors and 7 to 12 the R1 row of table 1. The single settings go on from 13.
constexpr const char* kP2 = "Par_Prof_2";
constexpr const char* kP3 = "Par_Prof_3";
constexpr const char* kCol = "Col_Picture";
// The five flags take fields 1 to 5 and the four parameters 6 to 9. Index 0 of both arrays is
// unused, so their rows start at the address of element 1.
constexpr const char* kNum = "Vis_Numera";

// The order of the CoeffResistenzaPali rows in the block and in the runs.
constexpr std::array<int, 6> kOrdineRighePali = {1, 4, 2, 5, 3, 6};

// Pile-table cells on lines of `perRiga` values (see CellePali).
CampoImpostazioni Pali(const char* nome, CellePali celle, int n, int perRiga, int rigaBlocco, int daVersione,
                       RunBinaria run, int posizione, const char* valore = nullptr, int campo = 0) {
    // For every pile row primo is the same cell, even when the row belongs to CoeffResistenzaPali.
    // It only supplies a pointer of type Single; ValoreCampo works out the real address from
    // celle. Code that used primo directly for these rows would reach the wrong table. The whole
    // row is marked as a factor, and IntervalloValore then exempts the critical-load column.
    return {.nome = nome, .primo = &Imp.SicurezzaPaliTA[0][1], .n = n, .riga = rigaBlocco, .perRiga = perRiga,
            .forma = FB::D6, .daVersione = daVersione, .run = run, .posizione = posizione, .regola = RB::Fattore,
            .valoreRegistro = valore, .campo = campo, .fattore = true, .celle = celle};
}

// clang-format off
const std::vector<CampoImpostazioni>& Tabella() {
    static const std::vector<CampoImpostazioni> campi = {
        {.nome = "NomeArchivioStratigrafie", .primo = &Mod.NomeArchivioStratigrafie, .riga = 1, .forma = FB::Testo},
        {.nome = "IndiceUnitaLunghezza", .primo = &p.IndiceUnitaLunghezza, .riga = 2, .forma = FB::Intero},
        {.nome = "FormatoImmagine", .primo = &p.FormatoImmagine, .riga = 3, .forma = FB::Intero, .valoreRegistro = kUni, .campo = 2},
        {.nome = "IndiceUnitaForza", .primo = &p.IndiceUnitaForza, .riga = 4, .forma = FB::Intero, .valoreRegistro = kUni, .campo = 3},
        {.nome = "IndiceUnitaLunghezzaScambio", .primo = &p.IndiceUnitaLunghezzaScambio, .riga = 5, .forma = FB::Intero, .valoreRegistro = kUni, .campo = 4},
        {.nome = "IndiceUnitaForzaScambio", .primo = &p.IndiceUnitaForzaScambio, .riga = 6, .forma = FB::Intero, .valoreRegistro = kUni, .campo = 5},
        {.nome = "TeoriaPortanza", .primo = &p.TeoriaPortanza, .riga = 7, .forma = FB::Intero, .run = kImp, .posizione = 1, .valoreRegistro = kS1, .campo = 1},
        {.nome = "TeoriaRoccia", .primo = &p.TeoriaRoccia, .riga = 7, .forma = FB::Intero, .run = kImp, .posizione = 2, .valoreRegistro = kS1, .campo = 2},
        {.nome = "OpzioneRiservata", .primo = &p.OpzioneRiservata, .riga = 7, .forma = FB::Intero, .costante = true, .valoreCostante = 10, .run = kImp, .posizione = 3, .regola = RB::ModuloDieci, .valoreRegistro = kS2, .campo = 1},
        {.nome = "RiservatoSuper", .primo = &p.RiservatoSuper, .run = kImp, .posizione = 4, .regola = RB::SoloFlagZero, .valoreRegistro = kS2, .campo = 2},
        {.nome = "RiduzioneLunghezzaPlatea", .primo = &p.RiduzioneLunghezzaPlatea, .riga = 8, .forma = FB::D6, .run = kImp, .posizione = 5, .regola = RB::TraZeroEUno, .valoreRegistro = kS2, .campo = 4},
        {.nome = "RiduzioneBasePlatea", .primo = &p.RiduzioneBasePlatea, .riga = 8, .forma = FB::D6, .run = kImp, .posizione = 6, .regola = RB::TraZeroEUno, .valoreRegistro = kS2, .campo = 3},
        {.nome = "CoeffCa", .primo = &p.CoeffCa, .riga = 9, .forma = FB::D6, .run = kImp, .posizione = 7, .valoreRegistro = kS1, .campo = 9},
        {.nome = "CoeffDelta", .primo = &p.CoeffDelta, .riga = 9, .forma = FB::D6, .run = kImp, .posizione = 8, .valoreRegistro = kS1, .campo = 10},
        {.nome = "FrazioneSpintaPassiva", .primo = &p.FrazioneSpintaPassiva, .riga = 9, .forma = FB::D6, .run = kImp, .posizione = 9, .regola = RB::ComeMemorizzato, .valoreRegistro = kS1, .campo = 11},
        {.nome = "Alfa1Hansen", .primo = &p.Alfa1Hansen, .riga = 10, .forma = FB::Intero, .run = kImp, .posizione = 10, .valoreRegistro = kS1, .campo = 12},
        {.nome = "Alfa2Hansen", .primo = &p.Alfa2Hansen, .riga = 10, .forma = FB::Intero, .run = kImp, .posizione = 11, .valoreRegistro = kS1, .campo = 13},
        {.nome = "FcStatico", .primo = &p.FcStatico, .riga = 11, .forma = FB::D6, .run = kImp, .posizione = 12, .regola = RB::Fattore, .valoreRegistro = kS2, .campo = 5, .fattore = true},
        {.nome = "FqStatico", .primo = &p.FqStatico, .riga = 11, .forma = FB::D6, .run = kImp, .posizione = 13, .regola = RB::Fattore, .valoreRegistro = kS2, .campo = 6, .fattore = true},
        {.nome = "FgStatico", .primo = &p.FgStatico, .riga = 11, .forma = FB::D6, .run = kImp, .posizione = 14, .regola = RB::Fattore, .valoreRegistro = kS2, .campo = 7, .fattore = true},
        {.nome = "M2TanFiStatico", .primo = &p.M2TanFiStatico, .riga = 12, .forma = FB::D6, .run = kImp, .posizione = 15, .regola = RB::Fattore, .valoreRegistro = kS2, .campo = 8, .fattore = true},
        {.nome = "M2CStatico", .primo = &p.M2CStatico, .riga = 12, .forma = FB::D6, .run = kImp, .posizione = 16, .regola = RB::Fattore, .valoreRegistro = kS2, .campo = 9, .fattore = true},
        {.nome = "M2CuStatico", .primo = &p.M2CuStatico, .riga = 12, .forma = FB::D6, .run = kImp, .posizione = 17, .regola = RB::Fattore, .valoreRegistro = kS2, .campo = 10, .fattore = true},
        {.nome = "FSCaricoApplicatoWinkler", .primo = &p.FSCaricoApplicatoWinkler, .riga = 13, .forma = FB::D6, .run = kImp, .posizione = 18, .regola = RB::Fattore, .valoreRegistro = kS2, .campo = 11, .fattore = true},
        {.nome = "CriterioProfonditaWinkler", .primo = &p.CriterioProfonditaWinkler, .riga = 13, .forma = FB::Intero, .run = kImp, .posizione = 19, .valoreRegistro = kS2, .campo = 12},
        // The stress-state fraction of the Winkler depth, where the line and
        // the registry field carry it.
        {.nome = "PercStatoTensionaleWinkler", .primo = &p.PercStatoTensionaleWinkler, .riga = 13, .forma = FB::D6, .run = kImp, .posizione = 20, .regola = RB::OltreZeroFinoAUno, .valoreRegistro = kS2, .campo = 13},
        {.nome = "FattoriAttivi", .primo = &p.FattoriAttivi[0], .n = 6, .riga = 14, .perRiga = 1, .forma = FB::Intero, .run = kImp, .posizione = 21, .regola = RB::ModuloUno, .valoreRegistro = kS1, .campo = 3},
        {.nome = "// flag cedimenti //", .riga = 20, .forma = FB::Marca},
        {.nome = "MetodoTensioni", .primo = &p.MetodoTensioni, .riga = 21, .forma = FB::Intero, .run = kImp, .posizione = 27, .valoreRegistro = kCed, .campo = 1},
        {.nome = "PrecisioneIntegrazione", .primo = &p.PrecisioneIntegrazione, .riga = 21, .forma = FB::Intero, .run = kImp, .posizione = 28, .valoreRegistro = kCed, .campo = 2},
        {.nome = "CriterioSpessoreDeformabile", .primo = &p.CriterioSpessoreDeformabile, .riga = 21, .forma = FB::Intero, .run = kImp, .posizione = 29, .valoreRegistro = kCed, .campo = 3},
        {.nome = "SpessoreDeformabileImposto", .primo = &p.SpessoreDeformabileImposto, .riga = 22, .forma = FB::D6, .run = kImp, .posizione = 30, .regola = RB::ComeMemorizzato, .valoreRegistro = kCed, .campo = 4, .formaRegistro = FR::RealeUnDecimale},
        {.nome = "PercSpessoreDeformabile", .primo = &p.PercSpessoreDeformabile, .riga = 22, .forma = FB::D6, .run = kImp, .posizione = 31, .regola = RB::ComeMemorizzato, .valoreRegistro = kCed, .campo = 5, .formaRegistro = FR::RealeIntero},
        {.nome = "MetodoCedimenti", .primo = &p.MetodoCedimenti, .riga = 23, .forma = FB::Intero, .run = kImp, .posizione = 32, .valoreRegistro = kCed, .campo = 6},
        {.nome = "SovrapposizioneBulbi", .primo = &p.SovrapposizioneBulbi, .riga = 23, .forma = FB::Intero, .run = kImp, .posizione = 33, .valoreRegistro = kCed, .campo = 7},
        {.nome = "RiservatoCedimenti", .primo = &p.RiservatoCedimenti, .riga = 23, .forma = FB::Intero, .run = kImp, .posizione = 34, .valoreRegistro = kCed, .campo = 8},
        {.nome = "OpzioneAssialePali", .primo = &p.OpzioneAssialePali, .riga = 24, .forma = FB::Intero, .run = kImp, .posizione = 47, .valoreRegistro = kP1, .campo = 3},
        {.nome = "OpzioneAssialeMicropali", .primo = &p.OpzioneAssialeMicropali, .riga = 24, .forma = FB::Intero, .run = kImp, .posizione = 48, .valoreRegistro = kP1, .campo = 4},
        {.nome = "MetodoPuntaPali", .primo = &p.MetodoPuntaPali, .riga = 24, .forma = FB::Intero, .run = kImp, .posizione = 49, .valoreRegistro = kP1, .campo = 1},
        {.nome = "TeoriaRocciaPali", .primo = &p.TeoriaRocciaPali, .riga = 24, .forma = FB::Intero, .run = kImp, .posizione = 50, .valoreRegistro = kP1, .campo = 2},
        {.nome = "RiduzioneKishida", .primo = &p.RiduzioneKishida, .riga = 24, .forma = FB::Intero, .run = kImp, .posizione = 51, .valoreRegistro = kP1, .campo = 6},
        {.nome = "RiduzioneVesic", .primo = &p.RiduzioneVesic, .riga = 24, .forma = FB::Intero, .run = kImp, .posizione = 52, .valoreRegistro = kP1, .campo = 5},
        {.nome = "FcSismico", .primo = &p.FcSismico, .riga = 25, .forma = FB::D6, .run = kImp, .posizione = 53, .regola = RB::Fattore, .valoreRegistro = kS3, .campo = 1, .fattore = true},
        {.nome = "FqSismico", .primo = &p.FqSismico, .riga = 25, .forma = FB::D6, .run = kImp, .posizione = 54, .regola = RB::Fattore, .valoreRegistro = kS3, .campo = 2, .fattore = true},
        {.nome = "FgSismico", .primo = &p.FgSismico, .riga = 25, .forma = FB::D6, .run = kImp, .posizione = 55, .regola = RB::Fattore, .valoreRegistro = kS3, .campo = 3, .fattore = true},
        {.nome = "M2TanFiSismico", .primo = &p.M2TanFiSismico, .riga = 26, .forma = FB::D6, .run = kImp, .posizione = 56, .regola = RB::Fattore, .valoreRegistro = kS3, .campo = 4, .formaRegistro = FR::RealeDueDecimali, .fattore = true},
        {.nome = "M2CSismico", .primo = &p.M2CSismico, .riga = 26, .forma = FB::D6, .run = kImp, .posizione = 57, .regola = RB::Fattore, .valoreRegistro = kS3, .campo = 5, .fattore = true},
        {.nome = "M2CuSismico", .primo = &p.M2CuSismico, .riga = 26, .forma = FB::D6, .run = kImp, .posizione = 58, .regola = RB::Fattore, .valoreRegistro = kS3, .campo = 6, .fattore = true},
        {.nome = "MoltiplicatoreBaseWinkler", .primo = &p.MoltiplicatoreBaseWinkler, .riga = 27, .forma = FB::D6, .run = kImp, .posizione = 71, .valoreRegistro = kS3, .campo = 7},
        {.nome = "FSPuntaWinklerPali", .primo = &p.FSPuntaWinklerPali, .riga = 28, .forma = FB::D6, .run = kImp, .posizione = 72, .valoreRegistro = kP2, .campo = 13},
        {.nome = "FSLateraleWinklerPali", .primo = &p.FSLateraleWinklerPali, .riga = 29, .forma = FB::D6, .run = kImp, .posizione = 73, .valoreRegistro = kP2, .campo = 14},
        {.nome = "CriterioProfonditaWinklerPali", .primo = &p.CriterioProfonditaWinklerPali, .riga = 30, .forma = FB::Intero, .run = kImp, .posizione = 74, .valoreRegistro = kP2, .campo = 15},
        {.nome = "PercStatoTensionaleWinklerPali", .primo = &p.PercStatoTensionaleWinklerPali, .riga = 31, .forma = FB::D6, .run = kImp, .posizione = 75, .valoreRegistro = kP2, .campo = 16},
        {.nome = "ProfonditaImpostaWinklerPali", .primo = &p.ProfonditaImpostaWinklerPali, .riga = 32, .forma = FB::D6, .run = kImp, .posizione = 76, .valoreRegistro = kP2, .campo = 17},
        {.nome = "MetodoKoPali", .primo = &p.MetodoKoPali, .riga = 33, .forma = FB::Intero, .run = kImp, .posizione = 77, .valoreRegistro = kP2, .campo = 18},
        {.nome = "RiservatoPali1", .primo = &p.RiservatoPali1, .riga = 34, .forma = FB::Intero, .run = kImp, .posizione = 78, .valoreRegistro = kP3, .campo = 1},
        {.nome = "CriterioSpessoreDeformabilePali", .primo = &p.CriterioSpessoreDeformabilePali, .riga = 35, .forma = FB::Intero, .run = kImp, .posizione = 79, .valoreRegistro = kP3, .campo = 2},
        {.nome = "PercSpessoreDeformabilePali", .primo = &p.PercSpessoreDeformabilePali, .riga = 36, .forma = FB::D6, .run = kImp, .posizione = 80, .valoreRegistro = kP3, .campo = 3},
        {.nome = "SpessoreDeformabileImpostoPali", .primo = &p.SpessoreDeformabileImpostoPali, .riga = 37, .forma = FB::D6, .run = kImp, .posizione = 81, .valoreRegistro = kP3, .campo = 4},
        {.nome = "SovrapposizioneBulbiPali", .primo = &p.SovrapposizioneBulbiPali, .riga = 38, .forma = FB::Intero, .run = kImp, .posizione = 82, .valoreRegistro = kP3, .campo = 5},
        {.nome = "RiservatoPali2", .primo = &p.RiservatoPali2, .riga = 39, .forma = FB::Intero, .run = kImp, .posizione = 83, .valoreRegistro = kP3, .campo = 6},
        {.nome = "RiservatoPali3", .primo = &p.RiservatoPali3, .riga = 40, .forma = FB::Intero, .run = kImp, .posizione = 84, .valoreRegistro = kP3, .campo = 7},
        // The percentage of the limit load taken as net load of a compensated
        // foundation, where the line and the registry field carry it.
        {.nome = "PercCaricoNettoCompensata", .primo = &p.PercCaricoNettoCompensata, .riga = 41, .forma = FB::D6, .valoreRegistro = kS3, .campo = 8, .formaRegistro = FR::RealeIntero},
        {.nome = "ApproccioProgetto", .primo = &p.ApproccioProgetto, .riga = 42, .forma = FB::Intero, .run = kPar, .posizione = 1},
        {.nome = "R1Portanza", .primo = &p.R1Portanza, .riga = 43, .forma = FB::D6, .run = kPar, .posizione = 2, .regola = RB::Fattore, .fattore = true},
        {.nome = "R2Portanza", .primo = &p.R2Portanza, .riga = 43, .forma = FB::D6, .run = kPar, .posizione = 3, .regola = RB::Fattore, .fattore = true},
        {.nome = "R3Portanza", .primo = &p.R3Portanza, .riga = 43, .forma = FB::D6, .run = kPar, .posizione = 4, .regola = RB::Fattore, .fattore = true},
        {.nome = "R1Scorrimento", .primo = &p.R1Scorrimento, .riga = 44, .forma = FB::D6, .run = kPar, .posizione = 5, .regola = RB::Fattore, .fattore = true},
        {.nome = "R2Scorrimento", .primo = &p.R2Scorrimento, .riga = 44, .forma = FB::D6, .run = kPar, .posizione = 6, .regola = RB::Fattore, .fattore = true},
        {.nome = "R3Scorrimento", .primo = &p.R3Scorrimento, .riga = 44, .forma = FB::D6, .run = kPar, .posizione = 7, .regola = RB::Fattore, .fattore = true},
        {.nome = "KhUtente", .primo = &p.KhUtente, .riga = 45, .forma = FB::D6, .run = kPar, .posizione = 8},
        {.nome = "FiPianoFondazione", .primo = &p.FiPianoFondazione, .riga = 46, .forma = FB::Intero, .run = kPar, .posizione = 9},
        {.nome = "RiservatoInerziali", .primo = &p.RiservatoInerziali, .riga = 47, .forma = FB::Intero, .run = kPar, .posizione = 10},
        {.nome = "", .riga = 48, .forma = FB::D6, .costante = true, .valoreCostante = 0},
        // The pile tables: the safety factors (allowable stresses), static
        // and seismic, then resistance tables 1 and 2 by rows, each row on
        // two lines of three.
        Pali("SicurezzaPaliTA", {0, 0}, 6, 3, 49, 0, kImp, 35, kP1, 7),
        Pali("SicurezzaPaliTA", {0, 1}, 6, 3, 51, 16, kImp, 59, kP2, 1),
        Pali("CoeffResistenzaPali", {1, 0}, 6, 3, 53, 0, kImp, 41, kP1, 13),
        Pali("CoeffResistenzaPali", {1, 1}, 6, 3, 55, 0, kImp, 65, kP2, 7),
        Pali("CoeffResistenzaPali", {1, 2}, 24, 3, 57, 0, kPar, 12),
        Pali("CoeffResistenzaPali", {2, 0}, 36, 3, 65, 0, kPar, 36),
        {.nome = "R3PortanzaBisN2", .primo = &p.R3PortanzaBisN2, .riga = 77, .forma = FB::D2, .daVersione = 19, .fattore = true},
        {.nome = "R1PortanzaN2", .primo = &p.R1PortanzaN2, .riga = 77, .forma = FB::D2, .daVersione = 19, .fattore = true},
        {.nome = "R2PortanzaN2", .primo = &p.R2PortanzaN2, .riga = 77, .forma = FB::D2, .daVersione = 19, .fattore = true},
        {.nome = "R3PortanzaN2", .primo = &p.R3PortanzaN2, .riga = 77, .forma = FB::D2, .daVersione = 19, .fattore = true},
        {.nome = "R1ScorrimentoN2", .primo = &p.R1ScorrimentoN2, .riga = 78, .forma = FB::D2, .daVersione = 19, .fattore = true},
        {.nome = "R2ScorrimentoN2", .primo = &p.R2ScorrimentoN2, .riga = 78, .forma = FB::D2, .daVersione = 19, .fattore = true},
        {.nome = "R3ScorrimentoN2", .primo = &p.R3ScorrimentoN2, .riga = 78, .forma = FB::D2, .daVersione = 19, .fattore = true},
        // Resistance tables 3 and 4: columns 1 to 4, one line a row.
        Pali("CoeffResistenzaPali", {3, 0, 4}, 24, 4, 79, 19, RunBinaria::Nessuna, 0),
        Pali("CoeffResistenzaPali", {4, 0, 4}, 24, 4, 85, 19, RunBinaria::Nessuna, 0),
        // Values 74, 75, 81 and 82 of the parameter run are read and dropped.
        {.nome = "Normativa", .primo = &Mod.Normativa, .riga = 91, .forma = FB::Intero, .run = kPar, .posizione = 72},
        {.nome = "RiservatoNormativa", .primo = &p.RiservatoNormativa, .riga = 92, .forma = FB::Intero, .run = kPar, .posizione = 73},
        {.nome = "MaterialeEsistente", .primo = &p.MaterialeEsistente, .riga = 93, .forma = FB::Intero, .run = kPar, .posizione = 76},
        {.nome = "ClasseDuttilita", .primo = &p.ClasseDuttilita, .riga = 94, .forma = FB::Intero, .run = kPar, .posizione = 77},
        {.nome = "FattoreQx", .primo = &p.FattoreQx, .riga = 95, .forma = FB::D6, .run = kPar, .posizione = 78},
        {.nome = "FattoreQy", .primo = &p.FattoreQy, .riga = 95, .forma = FB::D6, .run = kPar, .posizione = 79},
        {.nome = "FattoreQz", .primo = &p.FattoreQz, .riga = 95, .forma = FB::D6, .run = kPar, .posizione = 80},
        {.nome = "GammaRD", .primo = &p.GammaRD, .riga = 96, .forma = FB::D6, .run = kPar, .posizione = 83},
        {.nome = "ZonaSismica", .primo = &p.ZonaSismica, .riga = 97, .forma = FB::Intero, .run = kPar, .posizione = 84},
        {.nome = "FattoreCorrelazioneAssiale", .primo = &p.FattoreCorrelazioneAssiale, .riga = 98, .forma = FB::D2, .daVersione = 7, .fattore = true},
        {.nome = "KhDaModello", .primo = &p.KhDaModello, .riga = 99, .forma = FB::Intero, .daVersione = 8},
        {.nome = "KWinklerMax", .primo = &p.KWinklerMax, .riga = 99, .forma = FB::D2, .daVersione = 8},
        // An integer setting carried with two decimals.
        {.nome = "RiservatoK", .primo = &p.RiservatoK, .riga = 99, .forma = FB::D2, .daVersione = 8},
        {.nome = "FattoriM1M2", .primo = &p.FattoriM1M2[1], .n = 6, .riga = 100, .forma = FB::D4, .daVersione = 13, .segnapostoDa = 9, .seAssente = kFattoriM1M2Fissi.data()},
        {.nome = "MetodoKs", .primo = &p.MetodoKs, .riga = 101, .forma = FB::Intero, .daVersione = 16, .valoreRegistro = kP3, .campo = 8},
        {.nome = "CoeffAKsTrivellati", .primo = &p.CoeffAKsTrivellati, .riga = 102, .forma = FB::D2, .daVersione = 16, .seAssente = &kUno, .valoreRegistro = kP3, .campo = 9},
        {.nome = "CoeffAKsInfissi", .primo = &p.CoeffAKsInfissi, .riga = 103, .forma = FB::D2, .daVersione = 16, .seAssente = &kUno, .valoreRegistro = kP3, .campo = 10},
        {.nome = "KhModello", .primo = &p.KhModello, .riga = 104, .forma = FB::D6, .daVersione = 17},
        {.nome = "CoeffResistenzaLaterale", .primo = &p.CoeffResistenzaLaterale, .riga = 105, .forma = FB::D3, .daVersione = 18, .seAssente = &kResistenzaLateraleFissa, .fattore = true},
        {.nome = "R3PortanzaBis", .primo = &p.R3PortanzaBis, .riga = 105, .forma = FB::D3, .daVersione = 18, .seAssente = &kR3PortanzaBisFisso, .fattore = true},
        {.nome = "CoeffCuBroms", .primo = &p.CoeffCuBroms, .riga = 106, .forma = FB::D2, .daVersione = 20},
        {.nome = "CoeffPassivaBroms", .primo = &p.CoeffPassivaBroms, .riga = 106, .forma = FB::D2, .daVersione = 20},
        {.nome = "ControlloPlastico", .primo = &p.ControlloPlastico, .riga = 107, .forma = FB::Intero, .daVersione = 20},
        {.nome = "IpotesiPaloCorto", .primo = &p.IpotesiPaloCorto, .riga = 107, .forma = FB::Intero, .daVersione = 20},
        {.nome = "IpotesiPaloIntermedio", .primo = &p.IpotesiPaloIntermedio, .riga = 107, .forma = FB::Intero, .daVersione = 20},
        {.nome = "IpotesiPaloLungo", .primo = &p.IpotesiPaloLungo, .riga = 107, .forma = FB::Intero, .daVersione = 20},
        {.nome = "VincoliRigidiPiede", .primo = &p.VincoliRigidiPiede, .riga = 108, .forma = FB::Intero, .daVersione = 20},
        {.nome = "CoesioneDrenataPassiva", .primo = &p.CoesioneDrenataPassiva, .riga = 108, .forma = FB::Intero, .daVersione = 20},
        {.nome = "MetodoRotazioneRigida", .primo = &p.MetodoRotazioneRigida, .riga = 108, .forma = FB::Intero, .daVersione = 20},
        {.nome = "EscludiEccentricita", .primo = &p.EscludiEccentricita, .riga = 108, .forma = FB::Intero, .daVersione = 20},
        {.nome = "MomentoUltimoFlessione", .primo = &p.MomentoUltimoFlessione, .riga = 108, .forma = FB::Intero, .daVersione = 20},
        {.nome = "GerarchiaIpotesi", .primo = &p.GerarchiaIpotesi, .riga = 108, .forma = FB::Intero, .daVersione = 20},
        {.nome = "FattoreCorrelazioneTrasversale", .primo = &p.FattoreCorrelazioneTrasversale, .riga = 109, .forma = FB::D2, .daVersione = 20, .fattore = true},
        {.nome = "// STRATIGRAFIA //", .riga = 110, .forma = FB::Marca},
        // The display settings that only the registry stores.
        {.nome = "ColoreSfondo", .primo = &p.ColoreSfondo, .valoreRegistro = kCol, .campo = 1},
        {.nome = "ColoreAssi", .primo = &p.ColoreAssi, .valoreRegistro = kCol, .campo = 2},
        {.nome = "ColoreNodi", .primo = &p.ColoreNodi, .valoreRegistro = kCol, .campo = 3},
        {.nome = "ColoreTesti", .primo = &p.ColoreTesti, .valoreRegistro = kCol, .campo = 4},
        {.nome = "ColoreElementi", .primo = &p.ColoreElementi, .valoreRegistro = kCol, .campo = 5},
        {.nome = "ColoreEvidenziati", .primo = &p.ColoreEvidenziati, .valoreRegistro = kCol, .campo = 6},
        {.nome = "ColoreSelezionati", .primo = &p.ColoreSelezionati, .valoreRegistro = kCol, .campo = 7},
        {.nome = "ColoreSelezionatiEvidenziati", .primo = &p.ColoreSelezionatiEvidenziati, .valoreRegistro = kCol, .campo = 8},
        {.nome = "ColoreTrattiRigidi", .primo = &p.ColoreTrattiRigidi, .valoreRegistro = kCol, .campo = 9},
        {.nome = "FlagNumerazione", .primo = &p.FlagNumerazione[1], .n = 5, .valoreRegistro = kNum, .campo = 1},
        {.nome = "ParametriNumerazione", .primo = &p.ParametriNumerazione[1], .n = 4, .valoreRegistro = kNum, .campo = 6},
    };
    // The vector is const and static, so references, spans and row addresses taken from it stay
    // valid for the rest of the run.
    return campi;
}
// clang-format on

}  // namespace

// Gives the number of decimals a block form carries, whatever the type of the setting: RiservatoK
// is an integer but has form D2, hence 2.
int DecimaliBlocco(FormaBlocco forma) {
    switch (forma) {
        case FormaBlocco::D2: return 2;
        case FormaBlocco::D3: return 3;
        case FormaBlocco::D4: return 4;
        case FormaBlocco::D6: return 6;
        // Whole numbers, texts and marker lines all end here, so 0 does not by itself mean that
        // the value is a number. A decimal form added later needs its own case; without one it
        // would silently count as having no decimals.
        default: return 0;
    }
}

// A view of the static table without a copy; the caller may keep it.
std::span<const CampoImpostazioni> CampiImpostazioni() { return Tabella(); }

// Turns the index k of a value within a pile row into its table, row and column. Call it only for
// a row whose celle.tabella is 0 or more. The same result serves the address, the range and the
// name, so the three cannot disagree about which cell is meant.
CellaPali CellaValore(const CampoImpostazioni& c, int k) {
    // Columns count from 1, as column 0 of the tables is unused. With four columns, k = 3 gives
    // column 4 and k = 4 starts again at column 1.
    const int colonna = k % c.celle.colonne + 1;
    // For the safety factors celle.riga is the table row itself, 0 static or 1 seismic. The row
    // does not advance with k, so one entry can cover only one row of that table.
    if (c.celle.tabella == 0) return {0, c.celle.riga, colonna};
    // For the resistance tables celle.riga is a starting place in kOrdineRighePali, not a table
    // row. Entry {1, 2} thus starts at the third place of that order, and whole rows of values
    // move it on.
    const auto i = static_cast<std::size_t>(c.celle.riga + k / c.celle.colonne);
    // The order pairs each static row with its seismic one: places 0 to 5 give rows 1, 4, 2, 5, 3,
    // 6. For {3, 0, 4} and k = 5 the column is 5 % 4 + 1 = 2 and the place 0 + 5 / 4 = 1, hence
    // row 4, R1 seismic. A k past the last row makes at() throw instead of reading beyond the
    // order.
    return {c.celle.tabella, kOrdineRighePali.at(i), colonna};
}

// The range that value k must lie in, or nullptr when there is none to check. Callers have to test
// for nullptr, which is the normal answer for options, colours and markers.
const IntervalloFisico* IntervalloValore(const CampoImpostazioni& c, int k) {
    // This flag decides alone: a setting without it has no range here, even if its name were known
    // as a factor.
    if (!c.fattore) return nullptr;
    // The critical-load column of the pile tables is carried, never divided by.
    if (c.celle.tabella >= 0) return CellaValore(c, k).colonna <= 5 ? &kIntervalloFattoreParziale : nullptr;
    // The link to the range is the text of nome, which must match the factor's codice exactly. A
    // factor row whose name is not found gets nullptr and so goes without a range check, with no
    // error to show it.
    const FattoreImpostazioni* f = FattoreDaCodice(c.nome);
    return f != nullptr ? f->intervallo : nullptr;
}

// The name that messages use for value k. Unlike IntervalloValore it does not look at the fattore
// flag, so the critical-load cells have a name although they have no range.
std::string NomeValore(const CampoImpostazioni& c, int k) {
    // Pile rows are settled first because their nome is the name of a whole table; looking it up
    // could not tell one cell from another.
    if (c.celle.tabella >= 0) {
        const CellaPali cella = CellaValore(c, k);
        // The row means different things in the two tables, 0 or 1 here and 1 to 6 for the
        // resistance factors, so each has its own naming function.
        return cella.tabella == 0 ? NomeSicurezzaPaliTA(cella.riga, cella.colonna)
                                  : NomeCoeffResistenzaPali(cella.tabella, cella.riga, cella.colonna);
    }
    if (const FattoreImpostazioni* f = FattoreDaCodice(c.nome)) return NomeFattore(*f);
    // Settings that are not factors have no wording for messages and appear under their own name
    // from the table, the same in both languages.
    return c.nome;
}

// The writable address of value k, with the type of the setting kept in the variant. The row is
// const but the setting it points to is not. k must lie from 0 to n - 1: outside the pile tables
// nothing checks it.
PrimoValore ValoreCampo(const CampoImpostazioni& c, int k) {
    // This test has to come before primo is used. Pile rows share one placeholder address there,
    // and stepping on from it would land in the safety factors whatever table was asked for.
    if (c.celle.tabella >= 0) {
        const CellaPali cella = CellaValore(c, k);
        const auto riga = static_cast<std::size_t>(cella.riga);
        const auto colonna = static_cast<std::size_t>(cella.colonna);
        // Both tables hold Single, so the two branches give the same pointer type. at() checks
        // every index and throws if a row of the table describes a cell that does not exist.
        return cella.tabella == 0
                   ? &Imp.SicurezzaPaliTA.at(riga).at(colonna)
                   : &Imp.CoeffResistenzaPali.at(static_cast<std::size_t>(cella.tabella)).at(riga).at(colonna);
    }
    // The values of the other rows lie next to each other in an array, so adding k moves on by
    // whole elements. FlagNumerazione starts at element 1, so k = 4 reaches element 5, its last.
    return std::visit(
        [k](auto v) -> PrimoValore {
            // Marker lines and the constant with no name have no setting behind them; their empty
            // alternative is handed back unchanged. The choice must be made at compile time, since
            // std::monostate has no + and the other branch would not compile for it. v is taken by
            // value so that decltype(v) is the plain type and not a reference.
            if constexpr (std::is_same_v<decltype(v), std::monostate>)
                return v;
            else
                return v + k;
        },
        c.primo);
}

// The same address as ValoreCampo gives, but read-only, for code that writes the settings out and
// must not change them. It relies on ValoreCampo for the pile cells and the step by k, so a change
// there applies to both.
ValoreLetto ValoreCampoLetto(const CampoImpostazioni& c, int k) {
    return std::visit(
        [](auto v) -> ValoreLetto {
            // const has to go on the value pointed to. Adding it straight to the pointer type
            // would only fix the pointer and leave the setting writable, so the pointer is
            // removed, const added and the pointer put back: Long* becomes const Long*.
            if constexpr (std::is_same_v<decltype(v), std::monostate>)
                return v;
            else
                return static_cast<std::add_pointer_t<std::add_const_t<std::remove_pointer_t<decltype(v)>>>>(v);
        },
        ValoreCampo(c, k));
}

}  // namespace vantora
