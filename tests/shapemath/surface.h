#pragma once
// A drawing surface for the shapemath tests that draw.
#include <QImage>
#include <gtest/gtest.h>

#include <memory>

#include "platform/drawcontext.h"
#include "shapemath/sm_state.h"

namespace smtest {

// A black 1600 x 1200 surface for each test, with the library's scale and
// screen origin set as the fixture asks and put back afterwards.
class SurfaceTest : public ::testing::Test {
protected:
    SurfaceTest(double scale, int originX, int originY)
        : m_scale(scale), m_originX(originX), m_originY(originY)
    {
    }

    void SetUp() override
    {
        m_savedScale = gs_Getgscale();
        gs_Getgpram(&m_savedOx, &m_savedOy);
        gs_SetMDIgScale(m_scale);
        gs_Setgpram(m_originX, m_originY);
        m_image = QImage(1600, 1200, QImage::Format_RGB32);
        m_image.fill(Qt::black);
        m_dc = std::make_unique<platform::DrawContext>(m_image);
    }
    void TearDown() override
    {
        m_dc.reset();
        gs_SetMDIgScale(m_savedScale);
        gs_Setgpram(m_savedOx, m_savedOy);
    }

    platform::DrawContext* dc() { return m_dc.get(); }

    QImage m_image;
    std::unique_ptr<platform::DrawContext> m_dc;

private:
    double m_scale;
    int m_originX;
    int m_originY;
    double m_savedScale = 10.0;
    int m_savedOx = 0;
    int m_savedOy = 0;
};

} // namespace smtest
