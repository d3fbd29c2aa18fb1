#pragma once
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "game/ui/FontMaterial.h"

/// Draws one row of upgrade steps (fire rate, damage or health): one text cell per step of the table.
///
/// With cur the current step, cell i shows "X" for a step already bought, the step's own value for the
/// current step, and the increase over the previous step for the steps still to buy ("+" first when
/// plusSign). Values are whole numbers v(i) divided by divisor with integer division (so 250 ms with divisor
/// 10 reads 25); the increase of a later cell is (v(i) - v(i - 1)) / divisor. Owned and current cells use
/// mainMaterial, later cells altMaterial.
class UpgradeStepRow {
  public:
    /// Fills cells; valueAt(i) gives v(i). Null cells are skipped; the row must not have more cells than the
    /// table has steps.
    template <class ValueAt>
    static void Draw(const std::vector<engine::Text*>& cells, int cur, ValueAt valueAt, int divisor, bool plusSign,
                     const FontMaterial& mainMaterial, const FontMaterial& altMaterial) {
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            engine::Text* cell = cells[static_cast<std::size_t>(i)];
            if (!cell) continue;
            if (i < cur) {
                cell->SetText("X");
                mainMaterial.ApplyTo(cell);
            } else if (i == cur) {
                cell->SetText(engine::Format::Int(valueAt(i) / divisor));
                mainMaterial.ApplyTo(cell);
            } else {
                const int increase = (valueAt(i) - valueAt(i - 1)) / divisor;
                cell->SetText(plusSign ? "+" + engine::Format::Int(increase) : engine::Format::Int(increase));
                altMaterial.ApplyTo(cell);
            }
        }
    }
};
