// Node geometry: transforms, bounding boxes in parent coordinates (scale 0, rotation, anchors,
// layers), point conversion, box tests, child order, and sprite pictures.

#include <gtest/gtest.h>

#include <cmath>

#include "gg/Sprite.h"
#include "scene_test_support.h"

namespace {

void expectRect(const gg::Rect& got, const gg::Rect& want) {
    EXPECT_NEAR(got.minX(), want.minX(), 1e-3);
    EXPECT_NEAR(got.minY(), want.minY(), 1e-3);
    EXPECT_NEAR(got.maxX(), want.maxX(), 1e-3);
    EXPECT_NEAR(got.maxY(), want.maxY(), 1e-3);
}

using GeometryTest = ggtest::SceneTest;

TEST_F(GeometryTest, BoundingBoxesInParentCoordinates) {
    struct Case {
        const char* name;
        gg::Vec2 anchor;
        float sx, sy, rotation;
        gg::Rect box;
    };
    // A 100 x 50 node at (200, 300).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
        {"scaled", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 287.5f, 200, 25}},
        {"bottom-left anchor", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
        {"top-right anchor", {1, 1}, 1, 1, 0, {100, 250, 100, 50}},
        {"rotated about its centre", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
        // Clockwise: the right edge turns downwards.
        {"rotated about its corner", {0, 0}, 1, 1, 90, {200, 200, 50, 100}},
        {"rotated 45", {0.5f, 0.5f}, 1, 1, 45, {200 - 53.033f, 300 - 53.033f, 106.066f, 106.066f}},
        {"mirrored", {0, 0}, -1, 1, 0, {100, 300, 100, 50}},
        {"scale 0", {0.5f, 0.5f}, 0, 0, 30, {200, 300, 0, 0}},
        {"scale 0, corner anchor", {0, 0}, 0, 0, 0, {200, 300, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* n = gg::create<gg::Node>();
        n->setContentSize({100, 50});
        n->setPosition(200, 300);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        expectRect(n->boundingBox(), c.box);
    }
}

TEST_F(GeometryTest, AZeroScaleNodeStillHitsBoxesAroundItsPosition) {
    auto* drop = gg::create<gg::Node>();
    drop->setContentSize({40, 40});
    drop->setAnchorPoint({0.5f, 0.5f});
    drop->setPosition(300, 400);
    drop->setScale(0);
    const gg::Rect box = drop->boundingBox();
    EXPECT_EQ(box, (gg::Rect{300, 400, 0, 0}));
    EXPECT_TRUE(gg::Rect(250, 350, 100, 100).intersectsRect(box));
    EXPECT_TRUE(gg::Rect(300, 400, 10, 10).intersectsRect(box));  // touching counts
    EXPECT_FALSE(gg::Rect(301, 350, 100, 100).intersectsRect(box));
    EXPECT_TRUE(gg::Rect(250, 350, 100, 100).containsPoint(drop->position()));
    // Touching boxes overlap; boxes apart by any gap do not.
    EXPECT_TRUE(gg::Rect(0, 0, 10, 10).intersectsRect({10, 10, 5, 5}));
    EXPECT_FALSE(gg::Rect(0, 0, 10, 10).intersectsRect({10.01f, 0, 5, 5}));
}

TEST_F(GeometryTest, LayersArePlacedByTheirCornerAndScaleAboutTheirCentre) {
    auto* layer = gg::create<gg::Layer>();
    EXPECT_EQ(layer->contentSize(), (gg::Size{768, 1024}));
    layer->setPosition(10, 20);
    expectRect(layer->boundingBox(), {10, 20, 768, 1024});
    layer->setScale(0.5f);
    expectRect(layer->boundingBox(), {10 + 192, 20 + 256, 384, 512});
    // Scaled vertically about its top edge by moving the anchor there.
    layer->setScale(1, 0.9f);
    layer->setAnchorPoint({0.5f, 1});
    layer->setPosition(0, 0);
    expectRect(layer->boundingBox(), {0, 1024 - 921.6f, 768, 921.6f});
}

TEST_F(GeometryTest, PointsConvertThroughScaledRotatedParents) {
    gg::Scene* scene = runScene();
    auto* parent = gg::create<gg::Node>();
    parent->setPosition(100, 100);
    parent->setScale(2);
    auto* child = gg::create<gg::Node>();
    child->setPosition(10, 10);
    parent->addChild(child);
    scene->addChild(parent);
    // world = 100 + 2 * (10 + local)
    const gg::Vec2 local = child->convertToNodeSpace({140, 160});
    EXPECT_NEAR(local.x, 10, 1e-4);
    EXPECT_NEAR(local.y, 20, 1e-4);
    const gg::Vec2 back = child->convertToWorldSpace(local);
    EXPECT_NEAR(back.x, 140, 1e-3);
    EXPECT_NEAR(back.y, 160, 1e-3);

    // A quarter turn clockwise of the parent: its +x axis points down the window.
    parent->setScale(1);
    parent->setRotation(90);
    const gg::Vec2 w = parent->convertToWorldSpace({10, 0});
    EXPECT_NEAR(w.x, 100, 1e-4);
    EXPECT_NEAR(w.y, 90, 1e-4);
    const gg::Vec2 l = parent->convertToNodeSpace({100, 90});
    EXPECT_NEAR(l.x, 10, 1e-4);
    EXPECT_NEAR(l.y, 0, 1e-4);
    // A parent of scale 0 cannot be inverted: conversion falls back instead of dividing by zero.
    parent->setScale(0);
    const gg::Vec2 degenerate = child->convertToNodeSpace({1, 2});
    EXPECT_TRUE(std::isfinite(degenerate.x) && std::isfinite(degenerate.y));
    expectRect(child->worldBoundingBox(), {100, 100, 0, 0});
}

TEST_F(GeometryTest, ChildrenSortByOrderThenArrival) {
    auto* parent = gg::create<gg::Node>();
    const int orders[] = {1, -1, 0, 1, 0, -5};
    for (int i = 0; i < 6; ++i) parent->addChild(gg::create<gg::Node>(), orders[i], i);
    std::vector<int> tags;
    for (const auto& c : parent->children()) tags.push_back(c->tag());
    EXPECT_EQ(tags, (std::vector<int>{5, 1, 2, 4, 0, 3}));
    parent->childByTag(5)->setLocalZOrder(10);
    EXPECT_EQ(parent->children().back()->tag(), 5);
    EXPECT_EQ(parent->childByTag(42), nullptr);
    // A node cannot become its own ancestor's parent; a child moves from one parent to another.
    auto* child = parent->childByTag(2);
    child->addChild(parent);
    EXPECT_EQ(parent->parent(), nullptr);
    auto* other = gg::create<gg::Node>();
    other->addChild(child);
    EXPECT_EQ(child->parent(), other);
    EXPECT_EQ(parent->children().size(), 5u);
}

TEST_F(GeometryTest, SpritesKeepTheirSizeWhenTheirPictureChanges) {
    picture("small.png", 20, 10);
    picture("big.png", 80, 40);
    gg::Sprite* s = gg::Sprite::create("small.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->contentSize(), (gg::Size{20, 10}));
    EXPECT_EQ(s->anchorPoint(), gg::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(s->setTexture("big.png"));
    EXPECT_STREQ(s->pictureFile(), "big.png");
    EXPECT_EQ(s->contentSize(), (gg::Size{20, 10}));
    EXPECT_EQ(s->textureRect(), (gg::Rect{0, 0, 20, 10}));
    // A picture that cannot be loaded leaves the sprite as it was; a missing one makes no sprite.
    EXPECT_FALSE(s->setTexture("missing.png"));
    EXPECT_STREQ(s->pictureFile(), "big.png");
    EXPECT_EQ(gg::Sprite::create("missing.png"), nullptr);
    ggtest::writeFile(assets.file("broken.png"), "not a png");
    EXPECT_EQ(gg::Sprite::create("broken.png"), nullptr);
}

}  // namespace
