#pragma once
// One value per point of a mesh, addressed [row][column] as the plot's code reads it: rows 0..rows
// and columns 0..cols, row by row in one block. Sized by the mesh, it keeps its memory when resized
// to the same or a smaller mesh, so a workspace held across drawings allocates once.

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename T>
class MeshGrid
{
public:
    void Resize(int rows, int cols)
    {
        m_stride = static_cast<std::size_t>(cols) + 1;
        m_values.resize((static_cast<std::size_t>(rows) + 1) * m_stride);
    }
    void Fill(T value) { std::fill(m_values.begin(), m_values.end(), value); }

    T* operator[](int row) { return m_values.data() + static_cast<std::size_t>(row) * m_stride; }
    const T* operator[](int row) const { return m_values.data() + static_cast<std::size_t>(row) * m_stride; }

private:
    std::vector<T> m_values;
    std::size_t m_stride = 0;
};
