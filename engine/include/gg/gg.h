#pragma once
// Everything the game uses of the engine.

#include "gg/Actions.h"
#include "gg/Application.h"
#include "gg/Engine.h"
#include "gg/Layer.h"
#include "gg/Menu.h"
#include "gg/Node.h"
#include "gg/ParticleSystem.h"
#include "gg/Sprite.h"
