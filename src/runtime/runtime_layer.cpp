// placeholder so the layer library has a source until its code lands
