"""The asset generator's drawing, painting and sound modules; tools/assetgen/generate.py runs them."""
