// Basic numeric types of the stored records and the 2-D tables of the model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/platform/memory.h"

namespace vantora {

using Long = std::int32_t;     // signed 32-bit integer of the records
using Integer = std::int16_t;  // signed 16-bit integer of the records
using Single = float;          // IEEE 32-bit real of the records

// n default values in new storage. A table of many megabytes (the results
// of a large model) asks for large pages before its first write, so that
// filling it does not take a page fault every few kilobytes.
template <typename T>
std::vector<T> TabellaNuova(std::size_t n) {
    std::vector<T> v;
    v.reserve(n);
    PagineGrandi(v.data(), n * sizeof(T));
    v.resize(n);
    return v;
}

// A 2-D table with inclusive bounds 0..righe and 0..colonne, like the
// model's tables whose rows and columns are addressed from 0 or from 1.
// Every access is bounds-checked: a bad index is an error of the caller,
// raised as std::out_of_range, never a read outside the table.
template <typename T>
class Matrice {
public:
    Matrice() = default;
    Matrice(Long righe, Long colonne) { ridimensiona(righe, colonne); }

    // Re-dimensions to rows 0..righe and columns 0..colonne, every cell
    // reset to the default value (a VB "ReDim").
    void ridimensiona(Long righe, Long colonne) {
        if (righe < 0 || colonne < 0) throw std::out_of_range("Matrice: limite negativo");
        righe_ = righe;
        colonne_ = colonne;
        dati_ = TabellaNuova<T>(static_cast<std::size_t>(righe + 1) * static_cast<std::size_t>(colonne + 1));
    }

    // Re-dimensions keeping every cell whose row and column are kept.
    void ridimensionaConservando(Long righe, Long colonne) {
        Matrice nuova(righe, colonne);
        const Long r = righe < righe_ ? righe : righe_;
        const Long c = colonne < colonne_ ? colonne : colonne_;
        if (!dati_.empty()) {
            for (Long i = 0; i <= r; ++i)
                for (Long j = 0; j <= c; ++j) nuova(i, j) = (*this)(i, j);
        }
        *this = std::move(nuova);
    }

    T& operator()(Long i, Long j) { return dati_[indice(i, j)]; }
    const T& operator()(Long i, Long j) const { return dati_[indice(i, j)]; }

    // Upper bounds (inclusive); -1 when the table was never dimensioned.
    Long righe() const { return dati_.empty() ? -1 : righe_; }
    Long colonne() const { return dati_.empty() ? -1 : colonne_; }
    bool vuota() const { return dati_.empty(); }

    bool operator==(const Matrice& o) const = default;

private:
    std::size_t indice(Long i, Long j) const {
        if (dati_.empty() || i < 0 || j < 0 || i > righe_ || j > colonne_)
            throw std::out_of_range("Matrice: indice (" + std::to_string(i) + ", " + std::to_string(j) +
                                    ") fuori dai limiti");
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(colonne_ + 1) + static_cast<std::size_t>(j);
    }
    Long righe_ = -1;
    Long colonne_ = -1;
    std::vector<T> dati_;
};

// A 1-D table with inclusive upper bound, addressed like the model's
// 0-based or 1-based arrays; bounds-checked like Matrice.
template <typename T>
class Vettore {
public:
    Vettore() = default;
    explicit Vettore(Long limite) { ridimensiona(limite); }

    void ridimensiona(Long limite) {
        if (limite < 0) throw std::out_of_range("Vettore: limite negativo");
        dati_ = TabellaNuova<T>(static_cast<std::size_t>(limite) + 1);
    }
    void ridimensionaConservando(Long limite) {
        if (limite < 0) throw std::out_of_range("Vettore: limite negativo");
        dati_.resize(static_cast<std::size_t>(limite) + 1);
    }
    void svuota() { dati_.clear(); }

    T& operator[](Long i) { return dati_.at(verifica(i)); }
    const T& operator[](Long i) const { return dati_.at(verifica(i)); }

    // Upper bound (inclusive); -1 when empty.
    Long limite() const { return static_cast<Long>(dati_.size()) - 1; }
    bool vuoto() const { return dati_.empty(); }
    const std::vector<T>& dati() const { return dati_; }

    bool operator==(const Vettore& o) const = default;

private:
    static std::size_t verifica(Long i) {
        if (i < 0) throw std::out_of_range("Vettore: indice negativo");
        return static_cast<std::size_t>(i);
    }
    std::vector<T> dati_;
};

}  // namespace vantora
