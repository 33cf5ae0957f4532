// How each kind of furniture is named in the backup and in its restore.
#pragma once

#include "core/data/rows.h"
#include "foundation/net/post.h"

// One row drives both the upload of belongings and the room that visitors see.
struct FurnitureKind {
  ItemCategory category;
  const char* uploadKey;
  // For the bed this gives "h1Array", "h1x", "h1y" and "h1f".
  const char* restoreKey;  // followed by "Array", "x", "y" and "f"
  // Adds three position numbers to the belongings and two coordinates to the room.
  bool placeable;
  // When false, the kind is left out of UploadRoom but still backed up by UploadBelongings.
  bool shownToVisitors;
};

// The order here is the order of the furniture fields in UploadBelongings.
inline constexpr FurnitureKind FurnitureKinds[] = {
    {ItemCategory::Bed, Post::House, "h1", true, true},
    {ItemCategory::Bowl, Post::Bowl, "b1", true, true},
    {ItemCategory::Board, Post::Trimmer, "t1", true, true},
    {ItemCategory::Floor, Post::Floor, "f1", false, true},
    {ItemCategory::Curtain, Post::Curtain, "ct1", false, true},
    {ItemCategory::Food, Post::Food, "fd1", false, true},
    {ItemCategory::Wall, Post::Wall, "w1", false, true},
    {ItemCategory::Window, Post::Window, "wd1", false, true},
    {ItemCategory::Mat, Post::Mat, "m1", true, true},
    {ItemCategory::Dangle, Post::Dangle, "d1", true, true},
    {ItemCategory::Toy, Post::Toy, "to1", false, true},
    {ItemCategory::Ball, Post::Ball, "ba1", true, false},
    {ItemCategory::Stand, Post::Stand, "st1", true, false},
    {ItemCategory::Sofa, Post::Sofa, "so1", true, false},
    {ItemCategory::Slide, Post::Slider, "sl1", true, false},
};
