// The currency bar: gold, rubies and tickets at the top of the screen, one per application.
#pragma once

#include <array>
#include <string>

#include "data/ItemType.h"
#include "ui/OBJ.h"

namespace engine {
class Canvas;
class SpriteNode;
}  // namespace engine
class UITextFont;

class GoodsDisplayer final : public OBJ {
public:
    GoodsDisplayer() : OBJ("GoodsDisplayer") {}
    std::string_view TypeName() const override { return "GoodsDisplayer"; }

    // The bar, made on first use; it survives scene changes.
    static GoodsDisplayer* Instance();
    static bool Exists() { return mInst != nullptr; }

    void Show(int _order);
    void Hide();
    bool IsShown() const;
    int CanvasOrder() const;
    void Refresh();
    void Refresh(eGOODS_TYPE _goodsType);
    void SetText(eGOODS_TYPE _goodsType, const std::string& _text);
    // The text shown for a currency (for checks).
    std::string GetText(eGOODS_TYPE _goodsType) const;
    engine::Node* GetIcon(eGOODS_TYPE _goodsType) const;

protected:
    void OnInit() override;
    void OnFree() override;
    // Also at quit, when OnFree does not run: the slot never outlives the object.
    void OnDestroy() override;

private:
    static inline GoodsDisplayer* mInst = nullptr;
    engine::Canvas* mCanvas = nullptr;
    std::array<UITextFont*, 3> mTextNums{};
    std::array<engine::SpriteNode*, 3> mIconPos{};
};
