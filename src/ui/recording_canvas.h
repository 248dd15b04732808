// A canvas that keeps what was drawn, so tests can assert the items that
// carry meaning: a value in its format at its place, a conditional line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/canvas.h"

namespace pilestab {

struct DrawOp {
    enum class Kind { Text, TextRight, Line, Disc };
    Kind kind;
    FontSpec font;      // texts only
    double x = 0, y = 0;  // text: left (or right edge for TextRight) and top; line: start; disc: centre
    double x2 = 0, y2 = 0;  // line end
    int width = 1;
    bool dashed = false;
    std::string text;
    double radius = 0;  // discs only
};

class RecordingCanvas : public Canvas {
public:
    using Canvas::line;
    explicit RecordingCanvas(Medium medium = Medium::Screen) : medium_(medium) {}

    Medium medium() const override { return medium_; }
    void text(const FontSpec& font, double x, double y, const std::string& s) override;
    void textRight(const FontSpec& font, double right, double top, const std::string& s) override;
    void line(double x1, double y1, double x2, double y2, int width, bool dashed) override;
    void disc(double cx, double cy, double radius) override;
    // Measured with the real fonts at the medium's resolution.
    double textWidth(const FontSpec& font, const std::string& s) const override;

    const std::vector<DrawOp>& ops() const { return ops_; }
    std::vector<DrawOp> texts() const;
    std::vector<DrawOp> lines() const;
    std::vector<DrawOp> discs() const;
    // The first text (left- or right-aligned) equal to `s`, if any.
    std::optional<DrawOp> find(const std::string& s) const;
    // The first text drawn at exactly (x, y) by the given alignment.
    std::optional<DrawOp> at(double x, double y, DrawOp::Kind kind = DrawOp::Kind::Text) const;
    bool contains(const std::string& s) const { return find(s).has_value(); }
    void clear() { ops_.clear(); }

private:
    Medium medium_;
    std::vector<DrawOp> ops_;
};

}  // namespace pilestab
