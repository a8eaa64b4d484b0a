// The sections of the calculation report. Each returns an RTF fragment (no
// header, no groups, runs of the RTF primitives, "\par", "\pard", "\tab")
// in the report language (Mod.LinguaInglese); the report assembly joins
// them. Names of the model (elements, stratigraphies, soils) are written as
// data text, so RTF specials in them print as themselves.
#pragma once

#include <string>
#include <string_view>

#include "core/types.h"

namespace vantora {

// --- Calculation parameters of the shallow report ---------------------------
// Italian and English texts; they differ in content (seismic lines, R3
// lines). The inertial-effects paragraph prints the same values in both:
// Kh of the settings, the friction angle set for the foundation level
// (Imp.FiPianoFondazione) and Zc, Zq at them ("n.d." when Zq has no value:
// an angle of 0, or Kh above tan phi); neither text stores anything.
std::string RelParametriSup();
std::string RelParametriSupEng();
// -1 when a seismic combination exists among the beams and plinths or, with
// shallow bearing results, among the mats (macro-mats when RelSoloMacro is
// on, mat elements otherwise); 0 otherwise.
Integer EsisteCmbSismica();

// --- Stratigraphies and soils (both reports) ---------------------------------
// kind 0 shallow elements, 1 pile elements. A stratigraphy is looked up by
// its id; an element whose id is 0 or names no stratigraphy contributes none.
std::string RelArchivioStratigrafie(Integer tipo);
// 1 for the type codes "PAL..." and "PLP...", else 0.
Integer IsPalo(std::string_view tipo);

// --- Shallow geometry and loads ------------------------------------------------
std::string RelGeometriaSup();
std::string RelCarichiSup();
// The actions of one beam or plinth: every used combination when a is -1,
// otherwise the columns a, b, c, d (each once, ascending). d = -2 writes the
// "Sollecitazioni:" heading instead of the element's name.
std::string RelCarichiElemento(Long elemento, Integer a, Integer b, Integer c, Integer d);
// The resultant actions of the macro-mat at position k of MacroPlatee; mode
// 0 heads the table with the macro-mat number, any other mode with
// "Sollecitazioni:". Writes no tab stops.
std::string RelCarichiMacro(Long k, Integer a, Integer b, Integer c, Long modo);

// --- Shallow bearing capacity ---------------------------------------------------
// Without bearing results in memory (no bearing run on the model) the
// section is its title and the line saying the calculation was not
// performed.
std::string RelPortanzaSup();
std::string RelPortanzaElemento(Long elemento);
std::string RelPortanzaMacro(Long k);
std::string RelVerificheElemento(Long elemento);

// --- Shallow settlements ----------------------------------------------------------
std::string RelCedimentiSup();
std::string RelCedimentiSupGravosi();
std::string RelCedimentiElemento(Long elemento);

// --- Deep report ------------------------------------------------------------------
// The pile elements of the deep report (indices in Elementi, element order,
// entries 1..n; entry 0 holds 0). Rebuilt by RelParametriPali and
// RelParametriPaliEng; read by RelGeometriaPali.
extern Vettore<Long> ElencoPaliRelazione;
// Calculation parameters of the deep report (Italian, English); both
// rebuild ElencoPaliRelazione first. A setting code outside its listed
// values prints an empty text.
std::string RelParametriPali();
std::string RelParametriPaliEng();
// Geometry of every element of ElencoPaliRelazione. An element without a
// record of its own in the pile results gets no pile-position table.
std::string RelGeometriaPali();
// The actions on one pile element: every used combination when a is -1
// (then one more empty line), otherwise the columns a, b, c, d. d = -2
// writes the "Sollecitazioni:" heading instead of the element's name.
std::string RelCarichiPalo(Long elemento, Integer a, Integer b, Integer c, Integer d);
// The pile result sections. Each keeps its governing values to itself; the
// horizontal one takes its governing pile and combination by the rule of
// the element's envelope, and the lines that name a combination give its
// number. With pile elements and no record holding piles (no pile run, or
// one stopped before reaching any pile) each is its title and the line
// saying the calculation was not performed. On results that do not cover
// the model otherwise (a record missing or belonging to another element, no
// piles, fewer piles or combination columns than the element has) it shows
// its error and returns "Error".
std::string RelPortanzaVPali();
std::string RelCedimentiPali();
std::string RelPortanzaOPali();
// The three pile result sections in their order appended to a document in
// place (what RelRisultatiPali returns), each trapping its own failure.
void AggiungiRisultatiPali(std::string& documento);

}  // namespace vantora
