<r><resource name="fz_glow" type="geffect"><t tech="default" shader="glow"/><t tech="low" shader="flat"/><t/></resource></r>
