// Where the deformable layer below a shallow base ends, by the percentage
// criterion: the one rule of the settlement points and of the elastic
// settlement for the Winkler constants.
//
// A column of samples runs down from the base; at each, the ratio of the
// stress increment to the overburden is above the percentage or not. The
// layer ends where that ratio falls through the percentage for the last
// time down the column, wherever the largest compression lies: under a
// point whose increment grows with depth (beside or outside a loaded area,
// under a light corner) the ratio may fall through the percentage above
// the largest compression, and the depth then moves with the load as it
// does under a centre. Two cases have no such crossing:
// - the ratio is still above the percentage at the last sample: the whole
//   column counts;
// - the ratio is above it nowhere: the layer ends where the ratio is
//   largest, at its own depth between the samples (ProfonditaDelMassimo),
//   which moves continuously as the largest ratio moves from one sample to
//   the next.
// As the largest ratio rises to the percentage, the depth where it rises
// through it and the depth where it falls back close on the depth of the
// largest ratio: the end of the layer moves on through the touch, and under
// a growing load it stays where the ratio is largest (the settlement
// proportional to the load) until the ratio reaches the percentage, then
// moves down with the last fall.
#pragma once

#include <cstddef>
#include <vector>

namespace vantora {

struct FineStratoDeformabile {
    enum class Genere {
        Attraversa,   // the ratio falls through the percentage after sample `sopra`
        MaiSopra,     // the ratio is above the percentage at no sample
        SempreSopra,  // the ratio is above it at the last sample: the whole column
    };
    Genere genere = Genere::MaiSopra;
    // With Attraversa: the last sample above the percentage (the layer ends
    // between it and the next one).
    std::size_t sopra = 0;
};

// The end of the layer down the samples 0..n-1 (top to bottom), `sopra(i)`
// telling whether the ratio at sample i is above the percentage.
template <class Sopra>
FineStratoDeformabile UltimoAttraversamento(std::size_t n, Sopra&& sopra) {
    FineStratoDeformabile f;
    for (std::size_t i = n; i-- > 0;)
        if (sopra(i)) {
            f.genere = i + 1 == n ? FineStratoDeformabile::Genere::SempreSopra : FineStratoDeformabile::Genere::Attraversa;
            f.sopra = i;
            return f;
        }
    return f;
}

// The largest value of a column sampled at the depths z (growing down the
// column; samples at the same depth allowed, one on each side of a step)
// with the values v (the ratio of the increment to the overburden), between
// the samples: the parabola through the sample of the largest value (the
// deeper one on a tie) and its nearest neighbours at other depths above and
// below it (at the bottom of the column the two above it), over the depths
// between those neighbours. Where no three samples make a parabola that
// opens downwards (at the top of the column, a flat or straight run), the
// sample itself. Where the largest value passes from one sample to the
// next, the two are equal and both parabolas put the vertex halfway between
// them: the depth moves continuously.
struct PiccoColonna {
    std::size_t campione = 0;  // the sample of the largest value
    double profondita = 0;     // the vertex, kept between the neighbours (the sample's depth without a parabola)
    double valore = 0;         // the parabola's value there (the sample's without one)
    double curvatura = 0;      // the parabola's second coefficient (negative; 0: no parabola)
    double basso = 0;          // the deepest depth the parabola holds for
};
PiccoColonna PiccoDelMassimo(const std::vector<double>& z, const std::vector<double>& v);

// The depth of the largest value (PiccoDelMassimo); 0 for no sample.
double ProfonditaDelMassimo(const std::vector<double>& z, const std::vector<double>& v);

// Where the parabola of the peak falls back to `soglia` below its vertex,
// kept above p.basso: the vertex's depth when the peak is not above it.
double DiscesaDalPicco(const PiccoColonna& p, double soglia);

}  // namespace vantora
