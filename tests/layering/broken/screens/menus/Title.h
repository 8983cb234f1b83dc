#pragma once
// Fixture: a screen.
class Title : public app::Screen<Title, app::ScreenKind::MainMenu> {};
