/*
 * Keeps one shader resource handle per technique entry and maps each technique name to its
 * handle's index. The current index decides which shader GetCurrentShader, BeginDraw and every
 * cEffectParameter use. At construction "default" is chosen when present, otherwise the first name
 * in map order.
 */
#include "cEffect.h"

cEffect::cEffect(const std::vector<Entry>& entries)
{
    mShaders.reserve(entries.size());
    for (const Entry& entry : entries) {
        mShaders.emplace_back();
        SetShaderByName(mShaders.back(), entry.second);
        // A repeated technique name overwrites its map entry, so the later shader wins while the
        // earlier handle stays in mShaders.
        mTechniques[entry.first] = uint32_t(mShaders.size() - 1);
    }
    // With no entries both lookups fail and mCurrentTechnique stays -1.
    auto chosen = mTechniques.find(cName("default"));
    if (chosen == mTechniques.end())
        chosen = mTechniques.begin();
    if (chosen != mTechniques.end()) {
        mCurrentTechnique = chosen->first.GetId();
        mCurrentIndex = chosen->second;
    }
}

bool cEffect::SelectTechnique(const cName& technique)
{
    auto it = mTechniques.find(technique);
    if (it == mTechniques.end())
        return false;
    mCurrentTechnique = it->first.GetId();
    mCurrentIndex = it->second;
    return true;
}

cDirectGraphicsShader* cEffect::GetCurrentShader() const
{
    // Covers an empty effect, where index 0 is out of range, and a handle with no resource.
    if (mCurrentIndex >= mShaders.size() || !mShaders[mCurrentIndex])
        return nullptr;
    return mShaders[mCurrentIndex]->GetShader();
}

cEffectParameter cEffect::GetParameter(const char* name) const
{
    std::vector<cShaderParameter> records;
    records.reserve(mShaders.size());
    for (const auto& handle : mShaders) {
        cDirectGraphicsShader* shader = handle ? handle->GetShader() : nullptr;
        // One record per handle, absent where there is no shader, so record indexes line up with
        // mCurrentIndex.
        records.push_back(shader ? shader->GetParameter(name) : cShaderParameter{});
    }
    return cEffectParameter(*this, std::move(records));
}

cDirectGraphicsShader* cEffect::BeginDraw(const cColor& color)
{
    cDirectGraphicsShader* shader = GetCurrentShader();
    if (!shader || !shader->IsCompiled())
        return nullptr;
    shader->SetColor(color.r, color.g, color.b, color.a);
    shader->Begin(); // the draws go ahead whatever it says
    return shader;
}

void cEffect::EndDraw(cDirectGraphicsShader* shader)
{
    if (shader)
        shader->End();
}
