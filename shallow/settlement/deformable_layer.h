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
// - the ratio is above it nowhere: the layer ends at the largest
//   compression, at its own depth between the samples
//   (ProfonditaMassimaCompressione), which moves continuously as the
//   compression moves from one sample to the next.
// Where the ratio only touches the percentage, the criterion itself leaves
// a step: just above it the layer ends where the ratio falls back, just
// below it at the largest compression.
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

// The depth of the largest compression of a column sampled at the depths z
// (growing down the column; samples at the same depth allowed, one on each
// side of a step) with the increments a (negative in compression): the
// vertex of the parabola through the sample of the least increment (the
// deeper one on a tie) and its nearest neighbours at other depths above and
// below it (at the bottom of the column the two above it), kept between
// those neighbours; the sample's own depth where no three samples make a
// parabola that opens upwards (at the top of the column, a flat or
// straight run). Where the least increment passes from one sample to the
// next, the two are equal and both parabolas put the vertex halfway between
// them: the depth moves continuously. 0 for no sample.
double ProfonditaMassimaCompressione(const std::vector<double>& z, const std::vector<double>& a);

}  // namespace vantora
